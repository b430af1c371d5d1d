import { ChevronRightIcon } from '../icons';

export interface SetupCategoryListProps {
  categories: readonly string[];
  onChoose: (category: string) => void;
}

/** The setting categories, numbered from 1; a click chooses one. */
export function SetupCategoryList({ categories, onChoose }: SetupCategoryListProps) {
  return (
    <div className="pw-setup-list-wrap">
      <ul className="pw-setup-list">
        {categories.map((name, i) => (
          <li key={`${i}:${name}`}>
            <button type="button" className="pw-setup-row" onClick={() => onChoose(name)}>
              <span className="pw-setup-num">{i + 1}</span>
              <span className="pw-setup-name">{name === '' ? '---' : name}</span>
              <ChevronRightIcon size={16} />
            </button>
          </li>
        ))}
      </ul>
    </div>
  );
}
