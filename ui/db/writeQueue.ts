// Every write of the interface takes its turn in one queue: a job starts
// only after the one before it has finished, whether it succeeded or not.
// A unit of work is one such job, so no other write lands between the
// reads it makes at its start and its commit.

export class WriteQueue {
  private tail: Promise<unknown> = Promise.resolve();

  /** Runs `job` after every job queued before it; answers what it answers. */
  run<T>(job: () => Promise<T>): Promise<T> {
    const result = this.tail.then(job);
    this.tail = result.catch(() => undefined);
    return result;
  }

  /** Answers once every job queued so far has finished. */
  idle(): Promise<void> {
    return this.tail.then(() => undefined);
  }
}

/** The one queue of the interface's writes. */
export const writeQueue = new WriteQueue();
