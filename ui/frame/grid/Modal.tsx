// The dialog family. A Modal draws a dimming layer over the window with the
// panel centred on it; Escape calls onClose, and the page behind stops scrolling.
import { useEffect, useRef, type HTMLAttributes, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { CloseIcon } from '../icons';
import { cx } from '../kit/cx';
import { IconButton } from '../kit/IconButton';

const SIZES = ['sm', 'md', 'lg', 'xl', '2xl', '3xl', '4xl', '5xl', 'full'] as const;

export interface ModalProps extends Omit<HTMLAttributes<HTMLDivElement>, 'children'> {
  isOpen: boolean;
  onClose?: () => void;
  size?: string;
  closeOnOutsideClick?: boolean;
  children?: ReactNode;
}

let openCount = 0;

function lockScroll(): () => void {
  openCount += 1;
  document.body.classList.add('pw-modal-open');
  return () => {
    openCount -= 1;
    if (openCount <= 0) {
      openCount = 0;
      document.body.classList.remove('pw-modal-open');
    }
  };
}

export function Modal({ isOpen, onClose, size = 'md', closeOnOutsideClick = false, className, children, ...panelProps }: ModalProps) {
  // The latest onClose, so a page passing a new function each draw does not re-arm the listener.
  const closeRef = useRef(onClose);
  closeRef.current = onClose;
  // Only a press that starts and ends on the layer counts as a click outside.
  const pressedOnLayer = useRef(false);

  useEffect(() => {
    if (!isOpen) return;
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') closeRef.current?.();
    };
    window.addEventListener('keydown', onKey);
    const unlock = lockScroll();
    return () => {
      window.removeEventListener('keydown', onKey);
      unlock();
    };
  }, [isOpen]);

  if (!isOpen) return null;
  const s = (SIZES as readonly string[]).includes(size) ? size : 'md';
  return createPortal(
    <div
      className="pw-modal-layer"
      onMouseDown={(e) => {
        pressedOnLayer.current = e.target === e.currentTarget;
      }}
      onClick={(e) => {
        if (closeOnOutsideClick && pressedOnLayer.current && e.target === e.currentTarget) onClose?.();
      }}
    >
      <div role="dialog" aria-modal="true" className={cx('pw-modal-panel', `pw-modal-${s}`, className)} {...panelProps} onClick={(e) => { e.stopPropagation(); panelProps.onClick?.(e); }}>
        {children}
      </div>
    </div>,
    document.body,
  );
}

export interface ModalHeaderProps extends HTMLAttributes<HTMLDivElement> {
  showClose?: boolean;
  onClose?: () => void;
}

export function ModalHeader({ showClose = true, onClose, className, children, ...rest }: ModalHeaderProps) {
  return (
    <div className={cx('pw-modal-header', className)} {...rest}>
      <div className="pw-modal-header-main">{children}</div>
      {showClose && onClose && <IconButton icon={CloseIcon} size="sm" variant="ghost" color="red" className="pw-modal-close" aria-label="Close" title="Close" onClick={onClose} />}
    </div>
  );
}

export function ModalTitle({ className, ...rest }: HTMLAttributes<HTMLHeadingElement>) {
  return <h3 className={cx('pw-modal-title', className)} {...rest} />;
}

export function ModalBody({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div className={cx('pw-modal-body', className)} {...rest} />;
}

export function ModalFooter({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div className={cx('pw-modal-footer', className)} {...rest} />;
}
