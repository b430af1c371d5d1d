// The route table: every path of the interface and the page it shows.
import type { ComponentType } from 'react';

import { StartupPage } from '../session/StartupPage';
import { SignInPage } from '../session/SignInPage';
import { SignOutPage } from '../session/SignOutPage';
import { OrganizationPage } from '../session/OrganizationPage';
import { DatabaseCheckPage } from '../db/DbCheckPage';
import { DownloadUpdatePage } from './update/DownloadUpdatePage';
import { BackupPage } from './backup/BackupPage';
import { ApplicationSetupPage } from './setup/ApplicationSetupPage';
import { PrintDesignPage } from '../print/PrintDesignPage';
import { ItemListPage } from '../inventory/ItemListPage';
import { ItemFormPage } from '../inventory/ItemFormPage';
import { ItemPricingPage } from '../inventory/ItemPricingPage';
import { AddonListPage } from '../inventory/AddonListPage';
import { AddonFormPage } from '../inventory/AddonFormPage';
import { VariantGroupsPage } from '../inventory/VariantGroupsPage';
import { VariantGroupFormPage } from '../inventory/VariantGroupFormPage';
import { CategoriesPage } from '../inventory/CategoriesPage';
import { BomListPage } from '../inventory/BomListPage';
import { RecipeFormPage } from '../inventory/RecipeFormPage';
import { ClosingStockPage } from '../inventory/ClosingStockPage';
import { ImportDataPage } from '../inventory/ImportDataPage';
import { RestaurantDashboardPage } from '../kot/pages/RestaurantDashboardPage';
import { DiningTablesPage } from '../kot/pages/DiningTablesPage';
import { TableFormPage } from '../kot/pages/TableFormPage';
import { OrderEntryPage } from '../kot/order/OrderEntryPage';
import { EditKotPage } from '../kot/edit/EditKotPage';
import { PendingKotsPage } from '../kot/edit/PendingKotsPage';
import { ChangeTablePage } from '../kot/edit/MoveTablePage';
import { MergeTablePage } from '../kot/edit/MoveTablePage';
import { KotInvoicePage } from '../kot/invoice/KotInvoicePage';
import { WaiterListPage } from '../kot/pages/WaiterListPage';
import { WaiterFormPage } from '../kot/pages/WaiterFormPage';
import { SalesVoucherRoute } from '../vouchers/sales/SalesVoucherPage';
import { PurchaseVoucherRoute } from '../vouchers/purchase/PurchaseVoucherPage';
import { ProductionConsumptionPage } from '../vouchers/production/ProductionConsumptionPage';
import { VoucherSetupPage } from '../vouchers/voucherSetup/VoucherSetupPage';
import { ItemStockIoPage } from '../vouchers/stockIo/ItemStockIoPage';
import { AllItemsStockIoPage } from '../vouchers/stockIo/AllItemsStockIoPage';
import { LedgerListPage } from '../accounts/LedgerListPage';
import { SupplierListPage } from '../accounts/SupplierListPage';
import { CustomerListPage } from '../accounts/CustomerListPage';
import { LedgerMasterPage } from '../accounts/LedgerMasterPage';
import { LedgerStatementPage } from '../accounts/LedgerStatementPage';
import { PaymentListPage } from '../accounts/AcVoucherListPages';
import { ReceiptListPage } from '../accounts/AcVoucherListPages';
import { ContraListPage } from '../accounts/AcVoucherListPages';
import { JournalListPage } from '../accounts/AcVoucherListPages';
import { PaymentFormPage } from '../accounts/AcVoucherFormPages';
import { ReceiptFormPage } from '../accounts/AcVoucherFormPages';
import { JournalFormPage } from '../accounts/AcVoucherFormPages';
import { ContraFormPage } from '../accounts/AcVoucherFormPages';
import { KotHistoryPage } from '../reports/kot/KotHistoryPage';
import { PendingKotPage } from '../reports/kot/PendingKotPage';
import { InvoicedKotPage } from '../reports/kot/InvoicedKotPage';
import { InvoiceKotGroupsPage } from '../reports/kot/InvoiceKotGroupsPage';
import { KotItemSummaryPage } from '../reports/kot/KotItemSummaryPage';
import { KotItemDetailPage } from '../reports/kot/KotItemDetailPage';
import { KotTableSummaryPage } from '../reports/kot/KotTableSummaryPage';
import { TableKotListPage } from '../reports/kot/TableKotListPage';
import { DeletedKotPage } from '../reports/kot/DeletedKotPage';
import { KotWaiterSummaryPage } from '../reports/kot/KotWaiterSummaryPage';
import { WaiterKotListPage } from '../reports/kot/WaiterKotListPage';
import { WaiterItemSalesPage } from '../reports/kot/WaiterItemSalesPage';
import { SalesHistoryPage } from '../reports/vouchers/SalesHistoryPage';
import { SalesReceiptsPage } from '../reports/vouchers/SalesReceiptsPage';
import { SalesItemSummaryPage } from '../reports/vouchers/SalesItemSummaryPage';
import { SalesCategorySummaryPage } from '../reports/vouchers/SalesCategorySummaryPage';
import { TableSalesPage } from '../reports/vouchers/TableSalesPage';
import { PurchaseHistoryPage } from '../reports/vouchers/PurchaseHistoryPage';
import { ProductionHistoryPage } from '../reports/vouchers/StockVoucherHistoryPages';
import { ConsumptionHistoryPage } from '../reports/vouchers/StockVoucherHistoryPages';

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
