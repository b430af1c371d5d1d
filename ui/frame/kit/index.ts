// The kit of controls every page is built from.
export { Typography, type TypographyProps } from './Typography';
export { TextField, type TextFieldProps } from './TextField';
export { DateField, type DateFieldProps } from './DateField';
export { Button, type ButtonProps } from './Button';
export { IconButton, type IconButtonProps } from './IconButton';
export { Card, CardHeader, CardTitle, CardDescription, CardContent, CardFooter } from './Card';
export { Select, SelectYN, type SelectProps } from './Select';
export { optionValue, optionLabel, type SelectOption } from './selectOptions';
export { Checkbox, type CheckboxProps } from './Checkbox';
export { Alert, type AlertProps } from './Alert';
export { PageHeader, type PageHeaderProps } from './PageHeader';
export { FooterBar, StatItem, AmountChip } from './FooterBar';
export { KeyBinder } from './KeyBinder';
export { useKeyBinder } from './useKeyBinder';
export { Spinner, SpinnerRing } from './Spinner';
export { useShownAfter, BUSY_MARK_DELAY_MS } from './useShownAfter';
export type { IconLike } from './iconSlot';

export { DataGrid, type GridColumn, type DataGridProps } from '../grid/DataGrid';
export { ActionMenu, type ActionMenuProps, type MenuOption } from '../grid/ActionMenu';
export { DropdownMenu } from '../grid/DropdownMenu';
export { Modal, ModalHeader, ModalTitle, ModalBody, ModalFooter, type ModalProps } from '../grid/Modal';
export { ConfirmDialog, type ConfirmDialogProps } from '../grid/ConfirmDialog';
export { PeriodToolbar } from '../grid/PeriodToolbar';
export { SearchToolbar } from '../grid/SearchToolbar';
export { focusNavHandler } from '../grid/focusNav';
export { placeMenu } from '../grid/menuPlacement';
