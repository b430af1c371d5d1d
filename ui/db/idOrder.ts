// Grouped reads over a year of lines take their headers (vouchers, tickets)
// first, in the order of their ids. The lines' indexes begin with the
// header's id, so the lines are then met in index order and each index page
// is read once, rather than one page at random per header: on a year of
// lines that halves the join. SQLite keeps the ORDER BY of a joined subquery
// when the outer query sums (a sum may depend on its order); no LIMIT is
// added to keep it, as that would sort in a b-tree instead of the sorter.

/** Closes a subquery of one header table: its rows in id order. */
export const IN_ID_ORDER = 'ORDER BY id, cid';
