// The header colours of the accounts pages.
export const HeaderColours = {
  emerald: 'var(--em600)',
  blue: 'var(--bl600)',
  indigo: '#4f46e5',
} as const;
