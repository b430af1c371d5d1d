// Small steps shared by the ticket writers that run as units of work.

/** One row at least must have been written, or the unit fails. */
export async function one(write: Promise<number>, what: string): Promise<number> {
  const rows = await write;
  if (rows < 1) throw new Error(`${what} was not found`);
  return rows;
}

export function logged(what: string, error: unknown): void {
  console.error({ err: `Error in ${what}`, error });
}
