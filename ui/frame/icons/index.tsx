// The interface's icons: small line drawings on a 24-unit grid, drawn in the
// current text colour.
import type { ReactNode, SVGProps } from 'react';

export interface IconProps extends Omit<SVGProps<SVGSVGElement>, 'children'> {
  size?: number;
  strokeWidth?: number;
}

export type IconComponent = (props: IconProps) => ReactNode;

function make(name: string, body: ReactNode): IconComponent {
  function Icon({ size = 18, strokeWidth = 2, className, ...rest }: IconProps) {
    return (
      <svg
        width={size}
        height={size}
        viewBox="0 0 24 24"
        fill="none"
        stroke="currentColor"
        strokeWidth={strokeWidth}
        strokeLinecap="round"
        strokeLinejoin="round"
        aria-hidden="true"
        focusable="false"
        className={className ? `pw-icon ${className}` : 'pw-icon'}
        data-icon={name}
        {...rest}
      >
        {body}
      </svg>
    );
  }
  Icon.displayName = `Icon(${name})`;
  return Icon;
}

export const MenuIcon = make('menu', <path d="M4 6h16M4 12h16M4 18h16" />);
export const HomeIcon = make('home', <><path d="M3 11 12 4l9 7" /><path d="M5 10v10h5v-6h4v6h5V10" /></>);
export const GearIcon = make('gear', <><path d="M19.2 9.5 L21.9 10.3 L21.9 13.7 L19.2 14.5 L18.8 15.3 L20.2 17.8 L17.8 20.2 L15.3 18.8 L14.5 19.2 L13.7 21.9 L10.3 21.9 L9.5 19.2 L8.7 18.8 L6.2 20.2 L3.8 17.8 L5.2 15.3 L4.8 14.5 L2.1 13.7 L2.1 10.3 L4.8 9.5 L5.2 8.7 L3.8 6.2 L6.2 3.8 L8.7 5.2 L9.5 4.8 L10.3 2.1 L13.7 2.1 L14.5 4.8 L15.3 5.2 L17.8 3.8 L20.2 6.2 L18.8 8.7Z" /><circle cx="12" cy="12" r="3" /></>);
export const MinusIcon = make('minus', <path d="M5 12h14" />);
export const SquareIcon = make('square', <rect x="4" y="4" width="16" height="16" rx="1" />);
export const CloseIcon = make('close', <path d="M6 6l12 12M18 6 6 18" />);
export const BuildingIcon = make('building', <><rect x="5" y="3" width="14" height="18" rx="1" /><path d="M9 7h2M13 7h2M9 11h2M13 11h2M9 15h2M13 15h2M10 21v-3h4v3" /></>);
export const ChartColumnIcon = make('chart-column', <path d="M4 20h16M7 16v-5M12 16V6M17 16v-8" />);
export const DownloadIcon = make('download', <path d="M12 4v11M7 10l5 5 5-5M5 20h14" />);
export const UploadIcon = make('upload', <path d="M12 16V5M7 10l5-5 5 5M5 20h14" />);
export const DatabaseIcon = make('database', <><ellipse cx="12" cy="5.5" rx="7" ry="2.5" /><path d="M5 5.5v13c0 1.4 3.1 2.5 7 2.5s7-1.1 7-2.5v-13M5 12c0 1.4 3.1 2.5 7 2.5s7-1.1 7-2.5" /></>);
export const DatabaseBackupIcon = make('database-backup', <><ellipse cx="11" cy="5.5" rx="7" ry="2.5" /><path d="M4 5.5v13c0 1.4 3.1 2.5 7 2.5M18 5.5V10M4 12c0 1.4 3.1 2.5 7 2.5" /><path d="M14 17a3.5 3.5 0 1 0 1-2.5M14 13.5v2h2" /></>);
export const DatabaseZapIcon = make('database-zap', <><ellipse cx="11" cy="5.5" rx="7" ry="2.5" /><path d="M4 5.5v13c0 1.4 3.1 2.5 7 2.5M18 5.5V9M4 12c0 1.4 3.1 2.5 7 2.5" /><path d="M18 12l-3 5h4l-3 5" /></>);
export const LogOutIcon = make('log-out', <path d="M10 4H5v16h5M15 8l4 4-4 4M19 12H9" />);
export const PackageIcon = make('package', <><path d="M12 3 4 7v10l8 4 8-4V7z" /><path d="M4 7l8 4 8-4M12 11v10M8 5l8 4" /></>);
export const ClipboardListIcon = make('clipboard-list', <><rect x="5" y="4" width="14" height="17" rx="1" /><path d="M9 3h6v3H9zM9 11h6M9 15h6" /></>);
export const RupeeBadgeIcon = make('rupee-badge', <><circle cx="12" cy="12" r="9" /><path d="M8.5 8h7M8.5 11h7M11 8c2.5 0 2.5 5 0 5H9l4.5 4" /></>);
export const RupeeIcon = make('rupee', <path d="M6 4h12M6 9h12M10 4c4.5 0 4.5 9 0 9H7l8 7" />);
export const FolderTreeIcon = make('folder-tree', <><path d="M4 4v14h6M4 9h6" /><rect x="10" y="6" width="10" height="6" rx="1" /><rect x="10" y="15" width="10" height="6" rx="1" /></>);
export const LayersIcon = make('layers', <><path d="M12 3 3 8l9 5 9-5z" /><path d="M3 13l9 5 9-5" /></>);
export const CirclePlusIcon = make('circle-plus', <><circle cx="12" cy="12" r="9" /><path d="M12 8v8M8 12h8" /></>);
export const ChefHatIcon = make('chef-hat', <><path d="M7 14a4 4 0 0 1-.5-8A5 5 0 0 1 17.5 6a4 4 0 0 1-.5 8v6H7z" /><path d="M7 17h10" /></>);
export const BoxesIcon = make('boxes', <><rect x="3" y="12" width="8" height="8" /><rect x="13" y="12" width="8" height="8" /><rect x="8" y="3" width="8" height="8" /></>);
export const ArrowUpRightIcon = make('arrow-up-right', <path d="M7 17 17 7M9 7h8v8" />);
export const ArrowDownLeftIcon = make('arrow-down-left', <path d="M17 7 7 17M15 17H7V9" />);
export const CalendarIcon = make('calendar', <><rect x="4" y="5" width="16" height="15" rx="1" /><path d="M4 10h16M8 3v4M16 3v4" /></>);
export const ClockIcon = make('clock', <><circle cx="12" cy="12" r="9" /><path d="M12 7v5l3 2" /></>);
export const CircleCheckIcon = make('circle-check', <><circle cx="12" cy="12" r="9" /><path d="M8 12.5l3 3 5-6" /></>);
export const ListOrderedIcon = make('list-ordered', <><path d="M10 6h10M10 12h10M10 18h10" /><path d="M4 5l1.5-1v5M3.5 13.5c.5-1 2.5-1 2.5.5 0 1-2.5 2-2.5 3H6" /></>);
export const LayoutDashboardIcon = make('layout-dashboard', <><rect x="4" y="4" width="7" height="9" /><rect x="13" y="4" width="7" height="5" /><rect x="13" y="11" width="7" height="9" /><rect x="4" y="15" width="7" height="5" /></>);
export const UserSquareIcon = make('user-square', <><rect x="3" y="3" width="18" height="18" rx="4" /><circle cx="12" cy="10" r="3" /><path d="M7 19c1-3 3-4 5-4s4 1 5 4" /></>);
export const TrashIcon = make('trash', <path d="M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13M10 11v6M14 11v6" />);
export const ShapesIcon = make('shapes', <><path d="M7 3l4 7H3z" /><rect x="13" y="13" width="8" height="8" /><circle cx="7" cy="17" r="4" /></>);
export const UsersIcon = make('users', <><circle cx="9" cy="8" r="3.5" /><path d="M2 20c.5-4 3.5-6 7-6s6.5 2 7 6M16 4.5a3.5 3.5 0 0 1 0 7M18 14c2 .8 3.5 2.8 4 6" /></>);
export const TruckIcon = make('truck', <><path d="M2 6h12v10H2zM14 10h4l3 3v3h-7" /><circle cx="6" cy="18" r="2" /><circle cx="17" cy="18" r="2" /></>);
export const ActivityIcon = make('activity', <path d="M3 12h4l3-8 4 16 3-8h4" />);
export const ArmchairIcon = make('armchair', <><path d="M6 11V7a2 2 0 0 1 2-2h8a2 2 0 0 1 2 2v4" /><path d="M4 11a2 2 0 0 1 2 2v2h12v-2a2 2 0 1 1 3 1.7V18H3v-3.3A2 2 0 0 1 4 11zM6 18v2M18 18v2" /></>);
export const MonitorIcon = make('monitor', <><rect x="3" y="4" width="18" height="12" rx="1" /><path d="M8 20h8M12 16v4" /></>);
export const UserCogIcon = make('user-cog', <><circle cx="9" cy="8" r="3.5" /><path d="M2 20c.5-4 3.5-6 7-6 1.3 0 2.5.3 3.5.8" /><circle cx="18" cy="17" r="2" /><path d="M18 13v2M18 19v2M14 17h2M20 17h2" /></>);
export const PrinterIcon = make('printer', <><path d="M7 8V3h10v5" /><rect x="3" y="8" width="18" height="8" rx="1" /><path d="M7 14h10v7H7z" /></>);
export const ShieldCheckIcon = make('shield-check', <><path d="M12 3 4 6v6c0 5 3.5 8 8 9 4.5-1 8-4 8-9V6z" /><path d="M8.5 12l2.5 2.5 4.5-5" /></>);
export const ChevronRightIcon = make('chevron-right', <path d="M9 5l7 7-7 7" />);
export const ChevronLeftIcon = make('chevron-left', <path d="M15 5l-7 7 7 7" />);
export const ChevronDownIcon = make('chevron-down', <path d="M5 9l7 7 7-7" />);
export const PlusIcon = make('plus', <path d="M12 5v14M5 12h14" />);
export const SearchIcon = make('search', <><circle cx="11" cy="11" r="6.5" /><path d="M16 16l4.5 4.5" /></>);
export const FolderIcon = make('folder', <path d="M3 6.5A1.5 1.5 0 0 1 4.5 5H9l2 2.5h8.5A1.5 1.5 0 0 1 21 9v9.5a1.5 1.5 0 0 1-1.5 1.5h-15A1.5 1.5 0 0 1 3 18.5z" />);
export const FileTextIcon = make('file-text', <><path d="M14 3H6.5A1.5 1.5 0 0 0 5 4.5v15A1.5 1.5 0 0 0 6.5 21h11a1.5 1.5 0 0 0 1.5-1.5V8z" /><path d="M14 3v5h5M9 13h6M9 17h6" /></>);
export const EyeIcon = make('eye', <><path d="M2 12s3.5-7 10-7 10 7 10 7-3.5 7-10 7S2 12 2 12z" /><circle cx="12" cy="12" r="3" /></>);
export const TriangleAlertIcon = make('triangle-alert', <><path d="M12 3 2 20h20z" /><path d="M12 9v5M12 17h.01" /></>);
export const CircleHelpIcon = make('circle-help', <><circle cx="12" cy="12" r="9" /><path d="M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.7.3-1 .9-1 1.7M12 17h.01" /></>);
export const CircleAlertIcon = make('circle-alert', <><circle cx="12" cy="12" r="9" /><path d="M12 7v6M12 16.5h.01" /></>);
export const CheckIcon = make('check', <path d="M5 12.5l4.5 4.5L19 7" />);
export const EditIcon = make('edit', <path d="M4 20h4L19 9l-4-4L4 16zM13 7l4 4" />);
export const MoreVerticalIcon = make('more-vertical', <><circle cx="12" cy="5" r="1" /><circle cx="12" cy="12" r="1" /><circle cx="12" cy="19" r="1" /></>);
export const RefreshIcon = make('refresh', <path d="M20 11a8 8 0 0 0-14.5-4.5M4 4v3h3M4 13a8 8 0 0 0 14.5 4.5M20 20v-3h-3" />);
export const SaveIcon = make('save', <><path d="M5 4h11l4 4v12H5z" /><path d="M8 4v5h7V4M8 20v-6h8v6" /></>);
export const FileSpreadsheetIcon = make('file-spreadsheet', <><path d="M6 3h9l4 4v14H6z" /><path d="M14 3v5h5M9 12h7M9 16h7M12 12v7" /></>);
export const BookIcon = make('book', <><path d="M5 4h11a3 3 0 0 1 3 3v13H8a3 3 0 0 1-3-3z" /><path d="M5 17a3 3 0 0 1 3-3h11M9 8h6" /></>);
export const ExternalLinkIcon = make('external-link', <><path d="M14 4h6v6M20 4l-9 9" /><path d="M18 14v5a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V7a1 1 0 0 1 1-1h5" /></>);
