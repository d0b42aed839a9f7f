;;; emacs_eglot.el --- run by emacs_eglot.sh on letter.txt in batch Emacs  -*- lexical-binding: t -*-
;; Starts wordwarden-lsp through eglot, waits for flymake's diagnostics, applies the preferred
;; code action on the first unknown word and checks the buffer.
;; -Q leaves out Debian's packages of Emacs Lisp (elpa-eglot installs there).
(setq package-directory-list '("/usr/share/emacs/site-lisp/elpa"))
(package-initialize)
(require 'eglot)

(defun ww-fail (format-string &rest args)
  (message "FAIL: %s" (apply #'format format-string args))
  (kill-emacs 1))

(defun ww-wait (done what)
  "Runs timers and reads the server until DONE gives non-nil, or fails saying WHAT."
  (let ((deadline (+ (float-time) 20)))
    (while (and (not (funcall done)) (< (float-time) deadline))
      (accept-process-output nil 0.05))
    (or (funcall done) (ww-fail "no %s" what))))

(defun ww-diagnostics ()
  "The words flymake marks, in buffer order."
  (mapcar (lambda (d) (buffer-substring-no-properties (flymake-diagnostic-beg d)
                                                      (flymake-diagnostic-end d)))
          (sort (flymake-diagnostics) (lambda (a b) (< (flymake-diagnostic-beg a)
                                                       (flymake-diagnostic-beg b))))))

(let ((folder default-directory))
  (add-hook 'project-find-functions (lambda (_dir) (cons 'transient folder)))
  (setq eglot-server-programs
        `((text-mode . (,(getenv "WW_LSP_SERVER") :initializationOptions
                        (:dictionaries [,(expand-file-name "DICT.DAT" folder)]
                         :personal ""))))))

(find-file (car command-line-args-left))
(setq command-line-args-left nil)
(text-mode)
(apply #'eglot (eglot--guess-contact))
(ww-wait #'eglot-managed-p "eglot managing the buffer")
(ww-wait (lambda () (equal (ww-diagnostics) '("Teh" "helo"))) "diagnostics of Teh and helo")

(goto-char (point-min))
(let* ((actions (eglot-code-actions (point) (+ (point) 3)))
       (preferred (or (seq-find (lambda (a) (plist-get a :isPreferred)) actions)
                      (ww-fail "no preferred action among %S" actions))))
  (eglot--apply-workspace-edit (plist-get preferred :edit)))
(let ((first-line (buffer-substring-no-properties (point-min) (line-end-position))))
  (unless (equal first-line "The cat sat on the mat.")
    (ww-fail "the first line after the action: %S" first-line)))
;; Batch Emacs is never idle, so the change goes now rather than on eglot's idle timer.
(eglot--signal-textDocument/didChange)
(ww-wait (lambda () (equal (ww-diagnostics) '("helo"))) "diagnostics of helo alone after the fix")
(message "ok: flymake marks exactly the unknown words, the preferred action corrected the buffer")
(eglot-shutdown (eglot-current-server))
(kill-emacs 0)
