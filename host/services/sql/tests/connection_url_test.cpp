/*
 * Checks which connection strings database_file_name accepts: the text after "sqlite:" comes back
 * unchanged as the file name, while other schemes, endings, paths and control characters give an
 * empty optional.
 */
#include "services/sql/connection_url.hpp"

#include <gtest/gtest.h>

namespace {

using pw::services::sql::database_file_name;

TEST(ConnectionUrl, AcceptsOnlyABareFileNameEndingDb) {
  EXPECT_EQ(database_file_name("sqlite:C01-a_b.db"), "C01-a_b.db");
  for (const char* bad : {"sqlite:.db", "sqlite:", "sqlite:a.txt", "sqlite:a.db.bak", "postgres:a.db", "a.db",
                          "sqlite:../a.db", "sqlite:a..b.db", "sqlite:sub/a.db", "sqlite:/tmp/a.db",
                          "sqlite:sub\\a.db", "sqlite://a.db", "sqlite:a\n.db"})
    EXPECT_FALSE(database_file_name(bad).has_value()) << bad;
}

}  // namespace
