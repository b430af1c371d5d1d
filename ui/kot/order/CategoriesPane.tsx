// The categories of the menu; choosing one shows its items as tiles.
import type { CategoryRecord } from '../../inventory/records';
import { text } from '../records';

export interface CategoriesPaneProps {
  categories: CategoryRecord[];
  chosen: string;
  onChoose: (cat: CategoryRecord) => void;
}

export function CategoriesPane({ categories, chosen, onChoose }: CategoriesPaneProps) {
  return (
    <section className="pw-order-cats" aria-label="Categories">
      <h2 className="pw-order-heading">Categories</h2>
      {categories.length === 0 ? (
        <div className="pw-order-note">No categories</div>
      ) : (
        <div className="pw-order-cat-list">
          {categories.map((cat) => (
            <button
              type="button"
              key={cat.id}
              className={cat.id === chosen ? 'pw-order-cat pw-on' : 'pw-order-cat'}
              data-cat={cat.id}
              onClick={() => onChoose(cat)}
            >
              {text(cat.cat_name)}
            </button>
          ))}
        </div>
      )}
    </section>
  );
}
