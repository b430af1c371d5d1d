// Compile time of a one-page kitchen ticket with ten lines, through the
// document compiler and by running the engine directly on the same files.
// Usage: documents_bench [runs]   (PLATEWISE_TYPST names another engine)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "documents/data_document.hpp"
#include "documents/scratch_folder.hpp"
#include "documents/typst_compiler.hpp"
#include "documents/typst_literal.hpp"
#include "process/child_process.hpp"

namespace {

using namespace pw::documents;
using namespace pw::process;
using Clock = std::chrono::steady_clock;

// The template reads its data through sys.inputs.data, which the binding line written ahead of it
// supplies. The automatic page height lets the page grow with the items, so the ticket stays one
// page.
const char* kTicket = R"(#let d = sys.inputs.data
#let m = d.master
#set page(width: 80mm, height: auto, margin: 4mm)
#set text(size: 9pt)
#align(center)[#text(size: 12pt, weight: "bold")[#d.company.name] \ KITCHEN ORDER TICKET]
#line(length: 100%)
#grid(columns: (1fr, 1fr), row-gutter: 4pt,
  [KOT No: *#m.kot_no*], align(right)[Table: *#m.table_name*],
  [Waiter: #m.waiter], align(right)[#m.str_date_time])
#line(length: 100%)
#table(columns: (auto, 1fr, auto), stroke: none, inset: 2pt,
  [*\#*], [*Item*], [*Qty*],
  ..d.items.enumerate().map(((i, it)) => (str(i + 1), [#it.item_descr #if it.note != "" [\ _#it.note _]], str(it.qty))).flatten())
#line(length: 100%)
Total items: #d.items.map(it => it.qty).sum()
)";

// Writes the JSON by joining strings without escaping, so a dish name must hold no quote or
// backslash. Quantities run 1, 2, 3 and repeat, and items 0, 4 and 8 carry a note. Item 4, for
// example, is Butter Naan with quantity 2 and a note. The quantities add up to 19, the total the
// ticket prints.
std::string ticket_data() {
  const char* dishes[] = {"Masala Dosa", "Idli Vada", "Paneer Tikka", "Veg Biryani", "Butter Naan",
                          "Dal Makhani", "Jeera Rice", "Gulab Jamun", "Filter Coffee", "Lassi"};
  std::string items;
  for (int i = 0; i < 10; ++i) {
    if (i) items += ",";
    items += R"({"item_descr":")" + std::string(dishes[i]) + R"(","qty":)" + std::to_string(1 + i % 3) +
             R"(,"note":")" + (i % 4 == 0 ? "less spicy" : "") + R"("})";
  }
  return R"({"master":{"kot_no":42,"table_name":"T4","waiter":"Ravi","str_date_time":"21-12-2026 07:30 PM"},)"
         R"("items":[)" + items + R"(],"company":{"name":"Annapurna Kitchen"}})";
}

// Needs at least one run, because the median of an empty list would read past its end; main raises
// smaller counts to 1. A failed run ends the program, so a failure's time never enters the median.
double median_ms(int runs, const std::function<bool()>& once) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    if (!once()) {
      std::fprintf(stderr, "run failed\n");
      std::exit(1);
    }
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  // With 15 runs this is index 7, the eighth smallest. An even count takes the upper of the two
  // middle times: 4 runs give index 2.
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number reads as 0 and so becomes one run.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const auto settings = EngineSettings::from_environment();
  TypstCompiler compiler(settings);
  const std::string data = ticket_data();

  // The same main.typ the compiler writes, compiled by the engine directly.
  std::string error;
  auto folder = ScratchFolder::create("platewise-bench-", error);
  if (!folder) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  {
    // The block closes the stream at its end, so the whole file is on disk before the engine opens
    // it.
    std::ofstream f(folder->path() / "main.typ", std::ios::binary);
    f << data_binding_line(read_data_document(data)) << kTicket;
  }
  // Compiles to a file in the scratch folder, and each run overwrites the output of the one
  // before. The engine puts the page number in place of {n}.
  auto direct = [&](bool svg) {
    ChildRequest r;
    r.program = settings.program;
    r.working_dir = folder->path();
    r.args = {"compile", "--root", folder->path().string(), "-f", svg ? "svg" : "pdf", "main.typ",
              (folder->path() / (svg ? "page-{n}.svg" : "out.pdf")).string()};
    // HOME points at the scratch folder, so what the engine looks up under its home does not come
    // from the user's own.
    r.env = std::vector<std::string>{"HOME=" + folder->path().string()};
    const auto o = run_child(r);
    // An exit code counts only after a normal exit, since code can also hold a signal number.
    return o.end == ChildOutcome::End::Exited && o.code == 0;
  };

  // One untimed run of each warms the file cache.
  if (!direct(false) || compiler.compile_svg(kTicket, data).index() != 0) {
    std::fprintf(stderr, "the ticket does not compile\n");
    return 1;
  }
  // Index 0 is the compiled result and index 1 the CompileError.
  const double pdf = median_ms(runs, [&] { return compiler.compile_pdf(kTicket, data).index() == 0; });
  const double pdf_direct = median_ms(runs, [&] { return direct(false); });
  const double svg = median_ms(runs, [&] { return compiler.compile_svg(kTicket, data).index() == 0; });
  const double svg_direct = median_ms(runs, [&] { return direct(true); });

  std::printf("kitchen ticket, one page, ten lines; median of %d runs\n", runs);
  std::printf("%-5s %12s %12s %8s\n", "", "service ms", "engine ms", "ratio");
  // A ratio above 1 is the service's extra cost: 60 ms against 50 ms prints 1.20.
  std::printf("%-5s %12.1f %12.1f %8.2f\n", "PDF", pdf, pdf_direct, pdf / pdf_direct);
  std::printf("%-5s %12.1f %12.1f %8.2f\n", "SVG", svg, svg_direct, svg / svg_direct);
  return 0;
}
