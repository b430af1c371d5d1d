// The sidebar's menus and the title bar's settings menu.
import * as I from '../icons';
import type { IconComponent } from '../icons';

export interface MenuLinkEntry {
  kind: 'link';
  icon: IconComponent;
  text: string;
  path: string;
}
export interface DividerEntry {
  kind: 'divider';
  style: 'inset' | 'full';
}
export type SubMenuEntry = MenuLinkEntry | DividerEntry;

export interface SubMenu {
  title: string;
  icon: IconComponent;
  entries: SubMenuEntry[];
}

const link = (icon: IconComponent, text: string, path: string): MenuLinkEntry => ({ kind: 'link', icon, text, path });

export const HOME_LINK = link(I.HomeIcon, 'Home Dashboard', '/app/home/01');

export const SUB_MENUS: SubMenu[] = [
  {
    title: 'Inventory Items',
    icon: I.PackageIcon,
    entries: [
      link(I.PackageIcon, 'Item List', '/items/0/list'),
      link(I.FolderTreeIcon, 'Item Categories', '/items/0/catlist'),
      link(I.LayersIcon, 'Item Variants', '/items/0/variants'),
      link(I.CirclePlusIcon, 'Item Addons', '/items/0/addons'),
      link(I.ChefHatIcon, 'BOM Master', '/items/0/bom'),
      link(I.BoxesIcon, 'Closing Stock', '/items/0/closing'),
      { kind: 'divider', style: 'inset' },
      link(I.ArrowUpRightIcon, 'Inward & Outward', '/items/0/itemio'),
    ],
  },
  {
    title: 'Kitchen Orders (KOT)',
    icon: I.ClipboardListIcon,
    entries: [
      link(I.CalendarIcon, 'KOT Datewise', '/kot/0/list'),
      link(I.ClockIcon, 'Pending KOTs', '/kot/0/pending'),
      link(I.CircleCheckIcon, 'Invoiced KOTs', '/kot/0/invoiced'),
      link(I.ListOrderedIcon, 'KOT Item Summary', '/kot/0/items'),
      link(I.LayoutDashboardIcon, 'KOT Table Summary', '/kot/0/tables'),
      link(I.UserSquareIcon, 'KOT Waiter Summary', '/kot/0/waiters'),
      { kind: 'divider', style: 'full' },
      link(I.TrashIcon, 'Deleted KOTs', '/kot/0/deleted'),
    ],
  },
  {
    title: 'Sales & Invoicing',
    icon: I.RupeeBadgeIcon,
    entries: [
      link(I.RupeeBadgeIcon, 'Sale Datewise', '/vch/s/datewise'),
      link(I.PackageIcon, 'Sale Item Summary', '/vch/s/items'),
      link(I.ShapesIcon, 'Receipt on Sales', '/vch/s/rcpts'),
      link(I.ShapesIcon, 'Sale Category Summary', '/vch/s/cats'),
    ],
  },
  {
    title: 'Inventory Vouchers',
    icon: I.PackageIcon,
    entries: [
      link(I.RupeeBadgeIcon, 'Purchase', '/vch/pu/datewise'),
      link(I.PackageIcon, 'Production', '/vch/prod/datewise'),
      link(I.ShapesIcon, 'Consumption', '/vch/cons/datewise'),
    ],
  },
  {
    title: 'Accounts Ledger',
    icon: I.BuildingIcon,
    entries: [
      link(I.BuildingIcon, 'Ledgers', '/lezr/0/list'),
      link(I.UsersIcon, 'Customers', '/lezr/0/customers'),
      link(I.TruckIcon, 'Suppliers', '/lezr/0/suppliers'),
      link(I.ArrowUpRightIcon, 'Payments', '/acvch/0/payment'),
      link(I.ArrowDownLeftIcon, 'Receipts', '/acvch/0/receipt'),
      link(I.ArrowUpRightIcon, 'Bank-Cash Transfer', '/acvch/0/contra'),
      link(I.ActivityIcon, 'Journals', '/acvch/0/journal'),
    ],
  },
  {
    title: 'Data Masters',
    icon: I.DatabaseIcon,
    entries: [
      link(I.UserSquareIcon, 'Waiters', '/waiters/0/list'),
      link(I.ArmchairIcon, 'Dining Tables', '/rtbl/0/list'),
      link(I.UploadIcon, 'Import Data', '/import/0/data'),
    ],
  },
  {
    title: 'Global Settings',
    icon: I.GearIcon,
    entries: [
      link(I.MonitorIcon, 'Application', '/app/0/setting'),
      link(I.MonitorIcon, 'Voucher Setup', '/settings/0/voucher'),
      link(I.BuildingIcon, 'Company Profile', '/settings/0/company'),
      link(I.UserCogIcon, 'User & Roles', '/settings/0/users'),
      link(I.PrinterIcon, 'Printers & KOT', '/settings/0/printers'),
      link(I.ShieldCheckIcon, 'Permissions', '/settings/0/permissions'),
      link(I.DatabaseBackupIcon, 'Backup & Sync', '/settings/0/backup'),
    ],
  },
];

/** Sub-menus shown under "Operations"; the rest come under "Configuration". */
export const OPERATIONS_COUNT = 5;

export interface SettingsEntry {
  icon: IconComponent;
  text: string;
  path: string;
  danger?: boolean;
  dividerBefore?: boolean;
}

export const SETTINGS_MENU: SettingsEntry[] = [
  { icon: I.BuildingIcon, text: 'Company Detail', path: '/app/0/company' },
  { icon: I.ChartColumnIcon, text: 'Reports', path: '/rpt/0/list' },
  { icon: I.DownloadIcon, text: 'Download Update', path: '/app/0/download' },
  { icon: I.DatabaseBackupIcon, text: 'Data Backup', path: '/app/0/backup' },
  { icon: I.DatabaseZapIcon, text: 'Check Database', path: '/app/0/dbcheck' },
  { icon: I.LogOutIcon, text: 'Sign Out', path: '/usr/sign/out', danger: true, dividerBefore: true },
];

export const VERSION_LABEL = 'Platewise-2026.12.04';
