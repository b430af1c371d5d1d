// A fluent SELECT builder. Table and view names, columns, clauses, join
// conditions and orderings are the calling code's fixed text; every value
// from a user or from stored data travels as a "?" parameter.

import type { SqlValue } from '../platform/sql';
import { NO_DATABASE, openDirect, type DbRow } from './connection';
import type { Statement } from './statementBuilder';

type JoinType = 'INNER JOIN' | 'LEFT JOIN' | 'RIGHT JOIN';

interface Join {
  type: JoinType;
  table: string;
  condition: string;
}

function isText(value: unknown): value is string {
  return typeof value === 'string' && value.trim() !== '';
}

/** A non-blank text, or a non-empty list joined by ", "; else fails with `message`. */
function columnList(value: unknown, message: string): string {
  if (isText(value)) return value;
  if (Array.isArray(value) && value.length > 0) return value.join(', ');
  throw new Error(message);
}

function count(value: unknown, message: string): number {
  if (typeof value !== 'number' || !Number.isInteger(value) || value < 0) throw new Error(message);
  return value;
}

export class QueryBuilder {
  private columns = '*';
  private table: string | null = null;
  private joins: Join[] = [];
  private clause: string | null = null;
  private params: SqlValue[] = [];
  private grouping: string | null = null;
  private ordering: string | null = null;
  private limitCount: number | null = null;
  private offsetCount: number | null = null;

  select(columns: string | readonly string[]): this {
    this.columns = columnList(columns, 'Columns must be a non-empty string or array');
    return this;
  }

  from(table: string): this {
    if (!isText(table)) throw new Error('Table name must be a non-empty string');
    this.table = table;
    return this;
  }

  innerJoin(table: string, condition: string): this {
    return this.join('INNER JOIN', table, condition);
  }

  leftJoin(table: string, condition: string): this {
    return this.join('LEFT JOIN', table, condition);
  }

  rightJoin(table: string, condition: string): this {
    return this.join('RIGHT JOIN', table, condition);
  }

  private join(type: JoinType, table: string, condition: string): this {
    if (!isText(table)) throw new Error('Join table must be a non-empty string');
    if (!isText(condition)) throw new Error('Join condition must be a non-empty string');
    this.joins.push({ type, table, condition });
    return this;
  }

  /** Replaces any earlier clause and its parameters. */
  where(clause: string, params: readonly SqlValue[] = []): this {
    if (!isText(clause)) throw new Error('Where clause must be a non-empty string');
    if (!Array.isArray(params)) throw new Error('Params must be an array');
    this.clause = clause;
    this.params = [...params];
    return this;
  }

  groupBy(columns: string | readonly string[]): this {
    this.grouping = columnList(columns, 'Group By columns must be a non-empty string or array');
    return this;
  }

  orderBy(clauses: string | readonly string[]): this {
    this.ordering = columnList(clauses, 'Order By clauses must be a non-empty string or array');
    return this;
  }

  limit(n: number): this {
    this.limitCount = count(n, 'Limit must be a non-negative integer');
    return this;
  }

  offset(n: number): this {
    this.offsetCount = count(n, 'Offset must be a non-negative integer');
    return this;
  }

  /** The SELECT text; clauses go in unchanged, nothing is trimmed. */
  buildQuery(): Statement {
    if (this.table === null) throw new Error('Table name is required');
    let query = `SELECT ${this.columns} FROM ${this.table}`;
    if (this.joins.length > 0) query += ' ' + this.joins.map((j) => `${j.type} ${j.table} ON ${j.condition}`).join(' ');
    const params: SqlValue[] = [];
    if (this.clause !== null) {
      query += ` WHERE ${this.clause}`;
      params.push(...this.params);
    }
    if (this.grouping !== null) query += ` GROUP BY ${this.grouping}`;
    if (this.ordering !== null) query += ` ORDER BY ${this.ordering}`;
    if (this.offsetCount !== null && this.limitCount === null) throw new Error('OFFSET requires LIMIT to be set');
    if (this.limitCount !== null) query += ` LIMIT ${this.limitCount}`;
    if (this.offsetCount !== null) query += ` OFFSET ${this.offsetCount}`;
    return { query, params };
  }

  /** The row with this `id`, or null; every other setting is ignored. Failures pass to the caller. */
  async get<Row = DbRow>(id: SqlValue): Promise<Row | null> {
    if (this.table === null) throw new Error('Table name is required');
    const rows = await selectRows<Row>({ query: `SELECT * FROM ${this.table} WHERE id = ? `, params: [id] });
    return rows[0] ?? null;
  }

  /** The first row of the built statement, or null. Failures pass to the caller. */
  async getRow<Row = DbRow>(): Promise<Row | null> {
    const statement = this.buildQuery();
    console.log(statement);
    const rows = await selectRows<Row>(statement);
    return rows[0] ?? null;
  }

  /** Every row of the built statement; on a failure no list at all (undefined). */
  async getRows<Row = DbRow>(): Promise<Row[] | undefined> {
    try {
      return await selectRows<Row>(this.buildQuery());
    } catch (err) {
      console.error({ err });
      return undefined;
    }
  }
}

async function selectRows<Row>(statement: Statement): Promise<Row[]> {
  const db = await openDirect();
  if (!db) throw new Error(NO_DATABASE);
  return db.select<Row>(statement.query, statement.params);
}
