;;; emacs_ispell.el --- Emacs' own spelling commands with wordwarden-list as their program.
;; Run by emacs_ispell.sh: emacs --batch -Q -l emacs_ispell.el, with WW_LIST naming the
;; program and the home folder holding the test's DICT.DAT (Emacs runs the program there).
(require 'ispell)
(require 'flyspell)
(require 'cl-lib)

(setq ispell-program-name (getenv "WW_LIST")
      ispell-dictionary nil
      ispell-personal-dictionary (expand-file-name "words" (getenv "HOME")))

(defvar ww-failures 0)
(defun ww-check (what got expected)
  (if (equal got expected)
      (princ (format "ok: %s\n" what))
    (setq ww-failures (1+ ww-failures))
    (princ (format "FAIL: %s\n  got:      %S\n  expected: %S\n" what got expected))))

(defun ww-marked-words ()
  "The words flyspell marks as incorrect, in buffer order."
  (let (words)
    (dolist (o (overlays-in (point-min) (point-max)))
      (when (flyspell-overlay-p o)
        (push (cons (overlay-start o) (buffer-substring-no-properties (overlay-start o)
                                                                      (overlay-end o)))
              words)))
    (mapcar #'cdr (sort words (lambda (a b) (< (car a) (car b)))))))

(defconst ww-document "This is a smal documnt of words.\nThe wrold is small.\n")

;; ispell-word offers Wordwarden's suggestions for the word at point.
(with-temp-buffer
  (insert ww-document)
  (goto-char (point-min))
  (search-forward "wrold")
  (backward-char 2)
  (let (offered)
    (cl-letf (((symbol-function 'ispell-command-loop)
               (lambda (miss _guess _word _start _end) (setq offered miss) nil)))
      (ispell-word))
    (ww-check "ispell-word offers Wordwarden's suggestions" offered '("world" "wold"))))

;; flyspell-buffer marks exactly the unknown words, through the pipe for a small buffer...
(with-temp-buffer
  (insert ww-document)
  (flyspell-buffer)
  (ww-check "flyspell-buffer marks the unknown words of a small document"
            (ww-marked-words) '("smal" "documnt" "wrold")))

;; ...and through ispell's list mode for a large one.
(with-temp-buffer
  (dotimes (_ 40) (insert ww-document))
  (flyspell-buffer)
  (let ((expected nil))
    (dotimes (_ 40) (setq expected (append expected '("smal" "documnt" "wrold"))))
    (ww-check "flyspell-buffer marks the unknown words of a large document"
              (ww-marked-words) expected)))

;; A word inserted in the personal dictionary is saved to it, and known from then on.
(with-temp-buffer
  (insert "Wordwarden")
  (ispell-init-process)
  (ispell-send-string "*Wordwarden\n")
  (setq ispell-pdict-modified-p t)
  (ispell-pdict-save t t)
  ;; The program saves when it reads "#"; Emacs does not wait for that.
  (let ((tries 0))
    (while (and (not (file-exists-p ispell-personal-dictionary)) (< tries 100))
      (accept-process-output ispell-process 0.1)
      (setq tries (1+ tries))))
  (ww-check "the personal dictionary is saved"
            (with-temp-buffer
              (insert-file-contents ispell-personal-dictionary)
              (buffer-string))
            "Wordwarden\n")
  (flyspell-buffer)
  (ww-check "a word added to the personal dictionary is known" (ww-marked-words) nil))

;; ispell-buffer in latex-mode sends "+" first: the program then leaves TeX's commands, their
;; key arguments and math out, and offers the words of the prose.
(with-temp-buffer
  (insert "\\documentclass{article}\n\\begin{document}\n"
          "The \\emph{teh} is \\label{teh} small $teh$ words.\n\\end{document}\n")
  (latex-mode)
  (let (offered)
    (cl-letf (((symbol-function 'ispell-command-loop)
               (lambda (_miss _guess word start _end)
                 (push (cons word (buffer-substring-no-properties
                                   (max (point-min) (- start 6)) start))
                       offered)
                 nil)))
      (ispell-buffer))
    (ww-check "ispell-buffer in latex-mode offers \\emph{teh} only"
              (nreverse offered) '(("teh" . "\\emph{")))))

(ispell-kill-ispell t)

;; flyspell with -d naming a French dictionary: whole words, accents and elisions included, not
;; "caf" of "café".
(setq ispell-local-dictionary-alist
      '(("ww-french" "[[:alpha:]]" "[^[:alpha:]]" "['’]" t ("-d" "FR.DAT") nil utf-8)))
(with-temp-buffer
  (setq ispell-local-dictionary "ww-french")
  (insert "Le café est très bon.\nL'été, le cafée et la crème brulée.\n")
  (flyspell-buffer)
  (ww-check "flyspell-buffer with a French dictionary marks whole words"
            (ww-marked-words) '("cafée" "brulée")))

(ispell-kill-ispell t)
(kill-emacs (if (= ww-failures 0) 0 1))
