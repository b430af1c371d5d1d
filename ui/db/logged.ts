/** How a writer that answers failure instead of raising records why, on the developer console. */
export function logged(what: string, error: unknown): void {
  console.error({ err: `Error in ${what}`, error });
}
