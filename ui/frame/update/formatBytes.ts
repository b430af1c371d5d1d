// Byte counts as the update page shows them: B, then KB, MB and GB of 1024
// with one decimal.

export function formatBytes(n: unknown): string {
  if (typeof n !== 'number' || Number.isNaN(n) || n === 0) return '0 B';
  if (n < 1024) return `${n} B`;
  if (n < 1024 * 1024) return `${(n / 1024).toFixed(1)} KB`;
  if (n < 1024 * 1024 * 1024) return `${(n / (1024 * 1024)).toFixed(1)} MB`;
  return `${(n / (1024 * 1024 * 1024)).toFixed(1)} GB`;
}
