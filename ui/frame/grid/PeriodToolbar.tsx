// The report toolbar: a from and a to date, VIEW and TODAY, and the search.
// Its dates are taken from `period` once; later changes elsewhere do not reach them.
import { useState, type CSSProperties, type ReactNode } from 'react';
import { EyeIcon } from '../icons';
import { Button } from '../kit/Button';
import { cx } from '../kit/cx';
import { DateField } from '../kit/DateField';
import { dayBound, isoDate, todayRange, type Period } from '../period';
import { SearchField } from './SearchField';

export interface PeriodToolbarProps {
  period: Period;
  setPeriod: (period: Period) => void;
  onView?: (period: Period) => void;
  search: string;
  setSearch: (text: string) => void;
  searchPlaceholder?: string;
  children?: ReactNode;
  className?: string;
  style?: CSSProperties;
}

export function PeriodToolbar({ period, setPeriod, onView, search, setSearch, searchPlaceholder = 'Search...', children, className, style }: PeriodToolbarProps) {
  const [from, setFrom] = useState(() => isoDate(period[0]));
  const [to, setTo] = useState(() => isoDate(period[1]));

  const apply = (pair: Period) => {
    setPeriod(pair);
    onView?.(pair);
  };

  const [invalid, setInvalid] = useState(false);

  // An empty or unreadable date leaves the period as it was and marks the fields.
  const view = () => {
    const pair: Period = [dayBound(from, false), dayBound(to, true)];
    if (Number.isNaN(pair[0]) || Number.isNaN(pair[1])) {
      setInvalid(true);
      return;
    }
    setInvalid(false);
    apply(pair);
  };

  const today = () => {
    const pair = todayRange();
    const day = isoDate(pair[0]);
    setFrom(day);
    setTo(day);
    setInvalid(false);
    apply(pair);
  };

  return (
    <div className={cx('pw-toolbar', 'pw-period-toolbar', className)} style={style}>
      <DateField className="pw-date" value={from} error={invalid && Number.isNaN(dayBound(from, false))} onChange={setFrom} aria-label="From date" />
      <span className="pw-toolbar-to">TO</span>
      <DateField className="pw-date" value={to} error={invalid && Number.isNaN(dayBound(to, true))} onChange={setTo} aria-label="To date" />
      <Button variant="primary" size="sm" onClick={view}>
        <EyeIcon size={14} /> VIEW
      </Button>
      <span className="pw-toolbar-divider" />
      <SearchField search={search} setSearch={setSearch} placeholder={searchPlaceholder} maxWidth={240} />
      <span className="pw-toolbar-space" />
      <div className="pw-toolbar-actions">
        <Button variant="secondary" size="sm" className="pw-today" onClick={today}>
          TODAY
        </Button>
        {children}
      </div>
    </div>
  );
}
