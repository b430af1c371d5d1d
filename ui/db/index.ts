// The company database's access layer: the only road from pages to the file.
export { openCompanyDb, connectionString, cleanCompanyId, type DatabaseHandle, type DbRow, type ExecuteResult } from './database';
export { StatementBuilder, execSql, runSQL, type Statement } from './statements';
export { insertRow, updateRows, upsertRow } from './writers';
export { QueryBuilder } from './queryBuilder';
export { blankRecord, pickColumns, type DbRecord, type DbValue, type TableRef } from './records';
export { TableNames, ViewNames, type TableName, type ViewName } from './names';
export { unitOfWork, rowsWritten, failedStep, type InsertOptions, type UnitOfWork, type WriteOptions, type WriteResult } from './unitOfWork';
export type { SqlExpression } from './writeSteps';
export { creationStamp, changeStamp, NO_STAMPS, type CreationStamp, type ChangeStamp } from './stamps';
export { logged } from './logged';
