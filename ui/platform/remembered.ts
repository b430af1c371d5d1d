// A host answer that cannot change while the host runs, asked for once per
// key: every caller of a key shares the first call, and a call that failed is
// forgotten, so the next caller asks again.
export function rememberedCall<T>(answers: Map<string, Promise<T>>, key: string, ask: () => Promise<T>): Promise<T> {
  const known = answers.get(key);
  if (known) return known;
  const asking = ask();
  answers.set(key, asking);
  asking.catch(() => {
    if (answers.get(key) === asking) answers.delete(key);
  });
  return asking;
}
