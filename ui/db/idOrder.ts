// Grouped reads over a year of lines take their headers (vouchers, tickets)
// first, in the order of their ids. The lines' indexes begin with the
// header's id, so the lines are then met in index order and each index page
// is read once, rather than one page at random per header: on a year of
// lines that halves the join. The LIMIT that limits nothing keeps the order,
// which SQLite may otherwise drop from a subquery that is joined.

/** Closes a subquery of one header table: its rows in id order. */
export const IN_ID_ORDER = 'ORDER BY id, cid LIMIT -1';
