// The route table: every path of the interface and the page it shows.
import type { ComponentType } from 'react';
import { SignInPage } from '../session/SignInPage';
import { StartupPage } from '../session/StartupPage';
import { lazyPage } from './lazyPage';

export { preloadPages } from './lazyPage';

// Every page but start-up and sign-in loads its code apart (see lazyPage).
const SignOutPage = lazyPage(() => import('../session/SignOutPage'), (m) => m.SignOutPage);
const OrganizationPage = lazyPage(() => import('../session/OrganizationPage'), (m) => m.OrganizationPage);
const DatabaseCheckPage = lazyPage(() => import('../session/DbCheckPage'), (m) => m.DatabaseCheckPage);
const DownloadUpdatePage = lazyPage(() => import('./update/DownloadUpdatePage'), (m) => m.DownloadUpdatePage);
const BackupPage = lazyPage(() => import('./backup/BackupPage'), (m) => m.BackupPage);
const ApplicationSetupPage = lazyPage(() => import('./setup/ApplicationSetupPage'), (m) => m.ApplicationSetupPage);
const PrintDesignPage = lazyPage(() => import('../print/PrintDesignPage'), (m) => m.PrintDesignPage);
const ItemListPage = lazyPage(() => import('../inventory/ItemListPage'), (m) => m.ItemListPage);
const ItemFormPage = lazyPage(() => import('../inventory/ItemFormPage'), (m) => m.ItemFormPage);
const ItemPricingPage = lazyPage(() => import('../inventory/ItemPricingPage'), (m) => m.ItemPricingPage);
const AddonListPage = lazyPage(() => import('../inventory/AddonListPage'), (m) => m.AddonListPage);
const AddonFormPage = lazyPage(() => import('../inventory/AddonFormPage'), (m) => m.AddonFormPage);
const VariantGroupsPage = lazyPage(() => import('../inventory/VariantGroupsPage'), (m) => m.VariantGroupsPage);
const VariantGroupFormPage = lazyPage(() => import('../inventory/VariantGroupFormPage'), (m) => m.VariantGroupFormPage);
const CategoriesPage = lazyPage(() => import('../inventory/CategoriesPage'), (m) => m.CategoriesPage);
const BomListPage = lazyPage(() => import('../inventory/BomListPage'), (m) => m.BomListPage);
const RecipeFormPage = lazyPage(() => import('../inventory/RecipeFormPage'), (m) => m.RecipeFormPage);
const ClosingStockPage = lazyPage(() => import('../inventory/ClosingStockPage'), (m) => m.ClosingStockPage);
const ImportDataPage = lazyPage(() => import('../inventory/ImportDataPage'), (m) => m.ImportDataPage);
const RestaurantDashboardPage = lazyPage(() => import('../kot/pages/RestaurantDashboardPage'), (m) => m.RestaurantDashboardPage);
const DiningTablesPage = lazyPage(() => import('../kot/pages/DiningTablesPage'), (m) => m.DiningTablesPage);
const TableFormPage = lazyPage(() => import('../kot/pages/TableFormPage'), (m) => m.TableFormPage);
const OrderEntryPage = lazyPage(() => import('../kot/order/OrderEntryPage'), (m) => m.OrderEntryPage);
const EditKotPage = lazyPage(() => import('../kot/edit/EditKotPage'), (m) => m.EditKotPage);
const PendingKotsPage = lazyPage(() => import('../kot/edit/PendingKotsPage'), (m) => m.PendingKotsPage);
const ChangeTablePage = lazyPage(() => import('../kot/edit/MoveTablePage'), (m) => m.ChangeTablePage);
const MergeTablePage = lazyPage(() => import('../kot/edit/MoveTablePage'), (m) => m.MergeTablePage);
const KotInvoicePage = lazyPage(() => import('../vouchers/tableInvoice/KotInvoicePage'), (m) => m.KotInvoicePage);
const WaiterListPage = lazyPage(() => import('../kot/pages/WaiterListPage'), (m) => m.WaiterListPage);
const WaiterFormPage = lazyPage(() => import('../kot/pages/WaiterFormPage'), (m) => m.WaiterFormPage);
const SalesVoucherRoute = lazyPage(() => import('../vouchers/sales/SalesVoucherPage'), (m) => m.SalesVoucherRoute);
const PurchaseVoucherRoute = lazyPage(() => import('../vouchers/purchase/PurchaseVoucherPage'), (m) => m.PurchaseVoucherRoute);
const ProductionConsumptionPage = lazyPage(() => import('../vouchers/production/ProductionConsumptionPage'), (m) => m.ProductionConsumptionPage);
const VoucherSetupPage = lazyPage(() => import('../vouchers/voucherSetup/VoucherSetupPage'), (m) => m.VoucherSetupPage);
const ItemStockIoPage = lazyPage(() => import('../vouchers/stockIo/ItemStockIoPage'), (m) => m.ItemStockIoPage);
const AllItemsStockIoPage = lazyPage(() => import('../vouchers/stockIo/AllItemsStockIoPage'), (m) => m.AllItemsStockIoPage);
const LedgerListPage = lazyPage(() => import('../accounts/LedgerListPage'), (m) => m.LedgerListPage);
const SupplierListPage = lazyPage(() => import('../accounts/SupplierListPage'), (m) => m.SupplierListPage);
const CustomerListPage = lazyPage(() => import('../accounts/CustomerListPage'), (m) => m.CustomerListPage);
const LedgerMasterPage = lazyPage(() => import('../accounts/LedgerMasterPage'), (m) => m.LedgerMasterPage);
const LedgerStatementPage = lazyPage(() => import('../accounts/LedgerStatementPage'), (m) => m.LedgerStatementPage);
const PaymentListPage = lazyPage(() => import('../accounts/AcVoucherListPages'), (m) => m.PaymentListPage);
const ReceiptListPage = lazyPage(() => import('../accounts/AcVoucherListPages'), (m) => m.ReceiptListPage);
const ContraListPage = lazyPage(() => import('../accounts/AcVoucherListPages'), (m) => m.ContraListPage);
const JournalListPage = lazyPage(() => import('../accounts/AcVoucherListPages'), (m) => m.JournalListPage);
const PaymentFormPage = lazyPage(() => import('../accounts/AcVoucherFormPages'), (m) => m.PaymentFormPage);
const ReceiptFormPage = lazyPage(() => import('../accounts/AcVoucherFormPages'), (m) => m.ReceiptFormPage);
const JournalFormPage = lazyPage(() => import('../accounts/AcVoucherFormPages'), (m) => m.JournalFormPage);
const ContraFormPage = lazyPage(() => import('../accounts/AcVoucherFormPages'), (m) => m.ContraFormPage);
const KotHistoryPage = lazyPage(() => import('../reports/kot/KotHistoryPage'), (m) => m.KotHistoryPage);
const PendingKotPage = lazyPage(() => import('../reports/kot/PendingKotPage'), (m) => m.PendingKotPage);
const InvoicedKotPage = lazyPage(() => import('../reports/kot/InvoicedKotPage'), (m) => m.InvoicedKotPage);
const InvoiceKotGroupsPage = lazyPage(() => import('../reports/kot/InvoiceKotGroupsPage'), (m) => m.InvoiceKotGroupsPage);
const KotItemSummaryPage = lazyPage(() => import('../reports/kot/KotItemSummaryPage'), (m) => m.KotItemSummaryPage);
const KotItemDetailPage = lazyPage(() => import('../reports/kot/KotItemDetailPage'), (m) => m.KotItemDetailPage);
const KotTableSummaryPage = lazyPage(() => import('../reports/kot/KotTableSummaryPage'), (m) => m.KotTableSummaryPage);
const TableKotListPage = lazyPage(() => import('../reports/kot/TableKotListPage'), (m) => m.TableKotListPage);
const DeletedKotPage = lazyPage(() => import('../reports/kot/DeletedKotPage'), (m) => m.DeletedKotPage);
const KotWaiterSummaryPage = lazyPage(() => import('../reports/kot/KotWaiterSummaryPage'), (m) => m.KotWaiterSummaryPage);
const WaiterKotListPage = lazyPage(() => import('../reports/kot/WaiterKotListPage'), (m) => m.WaiterKotListPage);
const WaiterItemSalesPage = lazyPage(() => import('../reports/kot/WaiterItemSalesPage'), (m) => m.WaiterItemSalesPage);
const SalesHistoryPage = lazyPage(() => import('../reports/vouchers/SalesHistoryPage'), (m) => m.SalesHistoryPage);
const SalesReceiptsPage = lazyPage(() => import('../reports/vouchers/SalesReceiptsPage'), (m) => m.SalesReceiptsPage);
const SalesItemSummaryPage = lazyPage(() => import('../reports/vouchers/SalesItemSummaryPage'), (m) => m.SalesItemSummaryPage);
const SalesCategorySummaryPage = lazyPage(() => import('../reports/vouchers/SalesCategorySummaryPage'), (m) => m.SalesCategorySummaryPage);
const TableSalesPage = lazyPage(() => import('../reports/vouchers/TableSalesPage'), (m) => m.TableSalesPage);
const PurchaseHistoryPage = lazyPage(() => import('../reports/vouchers/PurchaseHistoryPage'), (m) => m.PurchaseHistoryPage);
const ProductionHistoryPage = lazyPage(() => import('../reports/vouchers/StockVoucherHistoryPages'), (m) => m.ProductionHistoryPage);
const ConsumptionHistoryPage = lazyPage(() => import('../reports/vouchers/StockVoucherHistoryPages'), (m) => m.ConsumptionHistoryPage);

export interface AppRoute {
  path: string;
  name: string;
  page: ComponentType;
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
