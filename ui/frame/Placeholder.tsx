// Stands on a route until its page is written, showing the page's name.
import type { ComponentType } from 'react';

export function placeholder(name: string): ComponentType {
  function PlaceholderPage() {
    return (
      <div className="pw-placeholder" data-page={name}>
        <span className="pw-placeholder-name">{name}</span>
      </div>
    );
  }
  PlaceholderPage.displayName = name;
  return PlaceholderPage;
}
