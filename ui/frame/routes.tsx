// The route table: every path of the interface and the page it shows.
import { lazy, useState, type ComponentType, type JSX } from 'react';

import { StartupPage } from '../session/StartupPage';
import { SignInPage } from '../session/SignInPage';

/** A page whose code loads on first showing, or earlier when asked to. */
export interface LazyPage {
  (): JSX.Element;
  /** Loads the page's code, so its first showing draws at once. */
  preload: () => Promise<void>;
}

/**
 * A page whose code loads when it is first shown. Only the start-up and
 * sign-in pages are in the window's first script, so the sign-in page paints
 * without waiting for the code of every other page. A page whose code is
 * already here draws at once: waiting on it would leave the content area
 * empty for a moment and hold the page back for the least time an empty
 * moment is shown (about 300 ms).
 */
function page<M>(load: () => Promise<M>, pick: (module: M) => ComponentType): LazyPage {
  let loaded: ComponentType | null = null;
  let loading: Promise<ComponentType> | null = null;
  const code = (): Promise<ComponentType> =>
    (loading ??= load().then(
      (module) => (loaded = pick(module)),
      (error: unknown) => {
        // A later showing tries again.
        loading = null;
        throw error;
      },
    ));
  const Waiting = lazy(async () => ({ default: await code() }));
  function Page() {
    // Chosen once per showing, so a page that waited for its code is never drawn anew when it arrives.
    const [Shown] = useState<ComponentType>(() => loaded ?? Waiting);
    return <Shown />;
  }
  return Object.assign(Page, { preload: () => code().then(() => undefined) });
}

const SignOutPage = page(() => import('../session/SignOutPage'), (m) => m.SignOutPage);
const OrganizationPage = page(() => import('../session/OrganizationPage'), (m) => m.OrganizationPage);
const DatabaseCheckPage = page(() => import('../session/DbCheckPage'), (m) => m.DatabaseCheckPage);
const DownloadUpdatePage = page(() => import('./update/DownloadUpdatePage'), (m) => m.DownloadUpdatePage);
const BackupPage = page(() => import('./backup/BackupPage'), (m) => m.BackupPage);
const ApplicationSetupPage = page(() => import('./setup/ApplicationSetupPage'), (m) => m.ApplicationSetupPage);
const PrintDesignPage = page(() => import('../print/PrintDesignPage'), (m) => m.PrintDesignPage);
const ItemListPage = page(() => import('../inventory/ItemListPage'), (m) => m.ItemListPage);
const ItemFormPage = page(() => import('../inventory/ItemFormPage'), (m) => m.ItemFormPage);
const ItemPricingPage = page(() => import('../inventory/ItemPricingPage'), (m) => m.ItemPricingPage);
const AddonListPage = page(() => import('../inventory/AddonListPage'), (m) => m.AddonListPage);
const AddonFormPage = page(() => import('../inventory/AddonFormPage'), (m) => m.AddonFormPage);
const VariantGroupsPage = page(() => import('../inventory/VariantGroupsPage'), (m) => m.VariantGroupsPage);
const VariantGroupFormPage = page(() => import('../inventory/VariantGroupFormPage'), (m) => m.VariantGroupFormPage);
const CategoriesPage = page(() => import('../inventory/CategoriesPage'), (m) => m.CategoriesPage);
const BomListPage = page(() => import('../inventory/BomListPage'), (m) => m.BomListPage);
const RecipeFormPage = page(() => import('../inventory/RecipeFormPage'), (m) => m.RecipeFormPage);
const ClosingStockPage = page(() => import('../inventory/ClosingStockPage'), (m) => m.ClosingStockPage);
const ImportDataPage = page(() => import('../inventory/ImportDataPage'), (m) => m.ImportDataPage);
const RestaurantDashboardPage = page(() => import('../kot/pages/RestaurantDashboardPage'), (m) => m.RestaurantDashboardPage);
const DiningTablesPage = page(() => import('../kot/pages/DiningTablesPage'), (m) => m.DiningTablesPage);
const TableFormPage = page(() => import('../kot/pages/TableFormPage'), (m) => m.TableFormPage);
const OrderEntryPage = page(() => import('../kot/order/OrderEntryPage'), (m) => m.OrderEntryPage);
const EditKotPage = page(() => import('../kot/edit/EditKotPage'), (m) => m.EditKotPage);
const PendingKotsPage = page(() => import('../kot/edit/PendingKotsPage'), (m) => m.PendingKotsPage);
const ChangeTablePage = page(() => import('../kot/edit/MoveTablePage'), (m) => m.ChangeTablePage);
const MergeTablePage = page(() => import('../kot/edit/MoveTablePage'), (m) => m.MergeTablePage);
const KotInvoicePage = page(() => import('../vouchers/tableInvoice/KotInvoicePage'), (m) => m.KotInvoicePage);
const WaiterListPage = page(() => import('../kot/pages/WaiterListPage'), (m) => m.WaiterListPage);
const WaiterFormPage = page(() => import('../kot/pages/WaiterFormPage'), (m) => m.WaiterFormPage);
const SalesVoucherRoute = page(() => import('../vouchers/sales/SalesVoucherPage'), (m) => m.SalesVoucherRoute);
const PurchaseVoucherRoute = page(() => import('../vouchers/purchase/PurchaseVoucherPage'), (m) => m.PurchaseVoucherRoute);
const ProductionConsumptionPage = page(() => import('../vouchers/production/ProductionConsumptionPage'), (m) => m.ProductionConsumptionPage);
const VoucherSetupPage = page(() => import('../vouchers/voucherSetup/VoucherSetupPage'), (m) => m.VoucherSetupPage);
const ItemStockIoPage = page(() => import('../vouchers/stockIo/ItemStockIoPage'), (m) => m.ItemStockIoPage);
const AllItemsStockIoPage = page(() => import('../vouchers/stockIo/AllItemsStockIoPage'), (m) => m.AllItemsStockIoPage);
const LedgerListPage = page(() => import('../accounts/LedgerListPage'), (m) => m.LedgerListPage);
const SupplierListPage = page(() => import('../accounts/SupplierListPage'), (m) => m.SupplierListPage);
const CustomerListPage = page(() => import('../accounts/CustomerListPage'), (m) => m.CustomerListPage);
const LedgerMasterPage = page(() => import('../accounts/LedgerMasterPage'), (m) => m.LedgerMasterPage);
const LedgerStatementPage = page(() => import('../accounts/LedgerStatementPage'), (m) => m.LedgerStatementPage);
const PaymentListPage = page(() => import('../accounts/AcVoucherListPages'), (m) => m.PaymentListPage);
const ReceiptListPage = page(() => import('../accounts/AcVoucherListPages'), (m) => m.ReceiptListPage);
const ContraListPage = page(() => import('../accounts/AcVoucherListPages'), (m) => m.ContraListPage);
const JournalListPage = page(() => import('../accounts/AcVoucherListPages'), (m) => m.JournalListPage);
const PaymentFormPage = page(() => import('../accounts/AcVoucherFormPages'), (m) => m.PaymentFormPage);
const ReceiptFormPage = page(() => import('../accounts/AcVoucherFormPages'), (m) => m.ReceiptFormPage);
const JournalFormPage = page(() => import('../accounts/AcVoucherFormPages'), (m) => m.JournalFormPage);
const ContraFormPage = page(() => import('../accounts/AcVoucherFormPages'), (m) => m.ContraFormPage);
const KotHistoryPage = page(() => import('../reports/kot/KotHistoryPage'), (m) => m.KotHistoryPage);
const PendingKotPage = page(() => import('../reports/kot/PendingKotPage'), (m) => m.PendingKotPage);
const InvoicedKotPage = page(() => import('../reports/kot/InvoicedKotPage'), (m) => m.InvoicedKotPage);
const InvoiceKotGroupsPage = page(() => import('../reports/kot/InvoiceKotGroupsPage'), (m) => m.InvoiceKotGroupsPage);
const KotItemSummaryPage = page(() => import('../reports/kot/KotItemSummaryPage'), (m) => m.KotItemSummaryPage);
const KotItemDetailPage = page(() => import('../reports/kot/KotItemDetailPage'), (m) => m.KotItemDetailPage);
const KotTableSummaryPage = page(() => import('../reports/kot/KotTableSummaryPage'), (m) => m.KotTableSummaryPage);
const TableKotListPage = page(() => import('../reports/kot/TableKotListPage'), (m) => m.TableKotListPage);
const DeletedKotPage = page(() => import('../reports/kot/DeletedKotPage'), (m) => m.DeletedKotPage);
const KotWaiterSummaryPage = page(() => import('../reports/kot/KotWaiterSummaryPage'), (m) => m.KotWaiterSummaryPage);
const WaiterKotListPage = page(() => import('../reports/kot/WaiterKotListPage'), (m) => m.WaiterKotListPage);
const WaiterItemSalesPage = page(() => import('../reports/kot/WaiterItemSalesPage'), (m) => m.WaiterItemSalesPage);
const SalesHistoryPage = page(() => import('../reports/vouchers/SalesHistoryPage'), (m) => m.SalesHistoryPage);
const SalesReceiptsPage = page(() => import('../reports/vouchers/SalesReceiptsPage'), (m) => m.SalesReceiptsPage);
const SalesItemSummaryPage = page(() => import('../reports/vouchers/SalesItemSummaryPage'), (m) => m.SalesItemSummaryPage);
const SalesCategorySummaryPage = page(() => import('../reports/vouchers/SalesCategorySummaryPage'), (m) => m.SalesCategorySummaryPage);
const TableSalesPage = page(() => import('../reports/vouchers/TableSalesPage'), (m) => m.TableSalesPage);
const PurchaseHistoryPage = page(() => import('../reports/vouchers/PurchaseHistoryPage'), (m) => m.PurchaseHistoryPage);
const ProductionHistoryPage = page(() => import('../reports/vouchers/StockVoucherHistoryPages'), (m) => m.ProductionHistoryPage);
const ConsumptionHistoryPage = page(() => import('../reports/vouchers/StockVoucherHistoryPages'), (m) => m.ConsumptionHistoryPage);

export interface AppRoute {
  path: string;
  name: string;
  page: ComponentType;
}

/**
 * The pages a page most often leads to on the counter, whose code loads
 * while it shows: the floor to a ticket and a table's invoice, a ticket to
 * the floor or (take-away) its invoice, the invoice conversion to the sales
 * page, the sales lists to an invoice.
 */
const LEADS_TO: Record<string, readonly LazyPage[]> = {
  RestaurantDashboardPage: [OrderEntryPage, PendingKotsPage, KotInvoicePage, SalesVoucherRoute],
  OrderEntryPage: [RestaurantDashboardPage, KotInvoicePage, SalesVoucherRoute],
  PendingKotsPage: [RestaurantDashboardPage, KotInvoicePage, SalesVoucherRoute],
  KotInvoicePage: [SalesVoucherRoute],
  SalesVoucherRoute: [RestaurantDashboardPage],
  SalesHistoryPage: [SalesVoucherRoute],
  SalesReceiptsPage: [SalesVoucherRoute],
  TableSalesPage: [SalesVoucherRoute],
};

/** Loads the code of the pages the named page leads to; a page whose code fails to load tries again when shown. */
export function preloadPagesAfter(name: string): void {
  for (const next of LEADS_TO[name] ?? []) next.preload().catch(() => undefined);
}

export const appRoutes: AppRoute[] = [
  { path: '/', name: 'StartupPage', page: StartupPage },
  { path: '/usr/sign/in', name: 'SignInPage', page: SignInPage },
  { path: '/usr/sign/out', name: 'SignOutPage', page: SignOutPage },
  { path: '/app/0/company', name: 'OrganizationPage', page: OrganizationPage },
  { path: '/app/0/dbcheck', name: 'DatabaseCheckPage', page: DatabaseCheckPage },
  { path: '/app/0/download', name: 'DownloadUpdatePage', page: DownloadUpdatePage },
  { path: '/app/0/backup', name: 'BackupPage', page: BackupPage },
  { path: '/app/0/setting', name: 'ApplicationSetupPage', page: ApplicationSetupPage },
  { path: '/app/print/design/:filename?', name: 'PrintDesignPage', page: PrintDesignPage },
  { path: '/items/0/list', name: 'ItemListPage', page: ItemListPage },
  { path: '/items/:id/save', name: 'ItemFormPage', page: ItemFormPage },
  { path: '/items/:id/pricing', name: 'ItemPricingPage', page: ItemPricingPage },
  { path: '/items/0/addons', name: 'AddonListPage', page: AddonListPage },
  { path: '/itemaddon/:id/save', name: 'AddonFormPage', page: AddonFormPage },
  { path: '/items/0/variants', name: 'VariantGroupsPage', page: VariantGroupsPage },
  { path: '/itemvar/:id/save', name: 'VariantGroupFormPage', page: VariantGroupFormPage },
  { path: '/items/0/catlist', name: 'CategoriesPage', page: CategoriesPage },
  { path: '/items/0/bom', name: 'BomListPage', page: BomListPage },
  { path: '/items/bom/:id/save', name: 'RecipeFormPage', page: RecipeFormPage },
  { path: '/items/0/closing', name: 'ClosingStockPage', page: ClosingStockPage },
  { path: '/import/0/data', name: 'ImportDataPage', page: ImportDataPage },
  { path: '/app/home/01', name: 'RestaurantDashboardPage', page: RestaurantDashboardPage },
  { path: '/rtbl/0/list', name: 'DiningTablesPage', page: DiningTablesPage },
  { path: '/rtbl/:id/save', name: 'TableFormPage', page: TableFormPage },
  { path: '/kot/:tid/:type/save', name: 'OrderEntryPage', page: OrderEntryPage },
  { path: '/kot/:id/edit', name: 'EditKotPage', page: EditKotPage },
  { path: '/kot/:tid/pending', name: 'PendingKotsPage', page: PendingKotsPage },
  { path: '/kot/:tid/change', name: 'ChangeTablePage', page: ChangeTablePage },
  { path: '/kot/:tid/merge', name: 'MergeTablePage', page: MergeTablePage },
  { path: '/kot/:tid/:type/invoice', name: 'KotInvoicePage', page: KotInvoicePage },
  { path: '/waiters/0/list', name: 'WaiterListPage', page: WaiterListPage },
  { path: '/waiters/:id/save', name: 'WaiterFormPage', page: WaiterFormPage },
  { path: '/vch/:id/102', name: 'SalesVoucherRoute', page: SalesVoucherRoute },
  { path: '/vch/:id/105', name: 'SalesVoucherRoute', page: SalesVoucherRoute },
  { path: '/vch/:id/107', name: 'PurchaseVoucherRoute', page: PurchaseVoucherRoute },
  { path: '/vch/:pid/115', name: 'ProductionConsumptionPage', page: ProductionConsumptionPage },
  { path: '/vch/:pid/116', name: 'ProductionConsumptionPage', page: ProductionConsumptionPage },
  { path: '/settings/0/voucher', name: 'VoucherSetupPage', page: VoucherSetupPage },
  { path: '/items/:id/stkio', name: 'ItemStockIoPage', page: ItemStockIoPage },
  { path: '/items/0/itemio', name: 'AllItemsStockIoPage', page: AllItemsStockIoPage },
  { path: '/lezr/:grp/list', name: 'LedgerListPage', page: LedgerListPage },
  { path: '/lezr/0/suppliers', name: 'SupplierListPage', page: SupplierListPage },
  { path: '/lezr/0/customers', name: 'CustomerListPage', page: CustomerListPage },
  { path: '/lezr/:id/save', name: 'LedgerMasterPage', page: LedgerMasterPage },
  { path: '/lezr/:id/stmtt', name: 'LedgerStatementPage', page: LedgerStatementPage },
  { path: '/acvch/0/payment', name: 'PaymentListPage', page: PaymentListPage },
  { path: '/acvch/0/receipt', name: 'ReceiptListPage', page: ReceiptListPage },
  { path: '/acvch/0/contra', name: 'ContraListPage', page: ContraListPage },
  { path: '/acvch/0/journal', name: 'JournalListPage', page: JournalListPage },
  { path: '/acvch/:id/122/save', name: 'PaymentFormPage', page: PaymentFormPage },
  { path: '/acvch/:id/123/save', name: 'ReceiptFormPage', page: ReceiptFormPage },
  { path: '/acvch/:id/124/save', name: 'JournalFormPage', page: JournalFormPage },
  { path: '/acvch/:id/127/save', name: 'ContraFormPage', page: ContraFormPage },
  { path: '/kot/0/list', name: 'KotHistoryPage', page: KotHistoryPage },
  { path: '/kot/0/pending', name: 'PendingKotPage', page: PendingKotPage },
  { path: '/kot/0/invoiced', name: 'InvoicedKotPage', page: InvoicedKotPage },
  { path: '/kot/:invoice/kotgrps', name: 'InvoiceKotGroupsPage', page: InvoiceKotGroupsPage },
  { path: '/kot/0/items', name: 'KotItemSummaryPage', page: KotItemSummaryPage },
  { path: '/kot/:id/:d1/:d2/item', name: 'KotItemDetailPage', page: KotItemDetailPage },
  { path: '/kot/0/tables', name: 'KotTableSummaryPage', page: KotTableSummaryPage },
  { path: '/kot/:tid/tablekots', name: 'TableKotListPage', page: TableKotListPage },
  { path: '/kot/0/deleted', name: 'DeletedKotPage', page: DeletedKotPage },
  { path: '/kot/0/waiters', name: 'KotWaiterSummaryPage', page: KotWaiterSummaryPage },
  { path: '/kot/:wid?/waiterkots', name: 'WaiterKotListPage', page: WaiterKotListPage },
  { path: '/kot/:wid?/waiteritems', name: 'WaiterItemSalesPage', page: WaiterItemSalesPage },
  { path: '/vch/s/datewise', name: 'SalesHistoryPage', page: SalesHistoryPage },
  { path: '/vch/s/rcpts', name: 'SalesReceiptsPage', page: SalesReceiptsPage },
  { path: '/vch/s/items', name: 'SalesItemSummaryPage', page: SalesItemSummaryPage },
  { path: '/vch/s/cats', name: 'SalesCategorySummaryPage', page: SalesCategorySummaryPage },
  { path: '/vch/s/:tid/tblwise', name: 'TableSalesPage', page: TableSalesPage },
  { path: '/vch/pu/datewise', name: 'PurchaseHistoryPage', page: PurchaseHistoryPage },
  { path: '/vch/prod/datewise', name: 'ProductionHistoryPage', page: ProductionHistoryPage },
  { path: '/vch/cons/datewise', name: 'ConsumptionHistoryPage', page: ConsumptionHistoryPage },
];
