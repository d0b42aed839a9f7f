# The end-to-end harness: the real wordwarden in a pane of a private tmux server, a user's
# shell at an 80x25 terminal, and helpers to type, wait for the screen, read cell styles and
# the exit code. Each test script sources this with the binary's path as its first argument.
#
#   ww_start_shell [COLUMNS ROWS]     a fresh pane (and server) running sh with the prompt "$ "
#   ww_run [VAR=value...] [-- redirections]   starts wordwarden in the pane's shell, through
#                                     the command in WW_LAUNCHER if set (e.g. prlimit ... --)
#   ww_keys KEY...                    tmux key names (Down, Enter, Escape, q, C-c ...)
#   ww_type TEXT                      literal text
#   ww_mouse BUTTON COLUMN ROW [M|m]  an SGR mouse report, 1-based cell
#   ww_wait_for TEXT / ww_wait_for_row ROW TEXT / ww_wait_gone TEXT
#   ww_row ROW / ww_screen            what the pane shows now
#   ww_style ROW COLUMN / ww_wait_style ROW COLUMN STYLE
#       a cell's look: "fg=N bg=N" (colour numbers, or default) then any of bold underline
#       blink reverse, e.g. "fg=12 bg=0" or "fg=default bg=default bold underline"; a blank
#       shows only "blank bg=N" and underline or reverse, as nothing else of it can be seen
#   ww_wait_exit                      prints wordwarden's exit code once it has ended
#   ww_quit_from_edit_menu            q from the edit menu to the shell, expecting exit code 0
#   ww_resize COLUMNS ROWS            resizes the pane's window
#   ww_pid                            wordwarden's process id
#   ww_expect_eq ACTUAL EXPECTED WHAT / ww_fail MESSAGE
set -euo pipefail
export LC_ALL=C.UTF-8

WW_BINARY=$(realpath "${1:?usage: $0 path/to/wordwarden}")
WW_DIR=$(mktemp -d "${TMPDIR:-/tmp}/ww-e2e.XXXXXX")
WW_SERVERS=0
WW_SOCKET="$WW_DIR/tmux-0"
WW_WORK="$WW_DIR/work"  # the current directory wordwarden starts in
WW_TIMEOUT=${WW_TIMEOUT:-15}
WW_TERM_DEFAULT=tmux-256color
infocmp "$WW_TERM_DEFAULT" >/dev/null 2>&1 || WW_TERM_DEFAULT=screen-256color
mkdir -p "$WW_WORK"

# A private server, its socket inside the test's own directory so that nothing outlives it.
ww_tmux() { tmux -S "$WW_SOCKET" -f /dev/null "$@"; }

# The pane's shell may still be writing its last files while the server goes down.
ww_cleanup() {
  ww_tmux kill-server >/dev/null 2>&1 || true
  local try
  for try in 1 2 3 4 5; do
    rm -rf "$WW_DIR" 2>/dev/null && return 0
    sleep 0.2
  done
  return 0
}
trap ww_cleanup EXIT

ww_screen() { ww_tmux capture-pane -p -t ww; }
ww_row() { ww_tmux capture-pane -p -t ww -S $(($1 - 1)) -E $(($1 - 1)); }

ww_fail() {
  echo "FAIL: $*" >&2
  echo "---- the screen (rows 1..):" >&2
  ww_screen | cat -n >&2 || true
  exit 1
}

ww_expect_eq() {
  [[ "$1" == "$2" ]] || ww_fail "$3: expected [$2], got [$1]"
}

# Polls until the command succeeds, or fails the test with what was awaited.
ww_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + WW_TIMEOUT))
  until "$@"; do
    ((SECONDS < deadline)) || ww_fail "timed out waiting for $what"
    sleep 0.05
  done
}

# Each shell gets a server of its own: a server just told to end may still hold its socket.
ww_start_shell() {
  local columns=${1:-80} rows=${2:-25}
  ww_tmux kill-server >/dev/null 2>&1 || true
  WW_SERVERS=$((WW_SERVERS + 1))
  WW_SOCKET="$WW_DIR/tmux-$WW_SERVERS"
  ww_tmux new-session -d -s ww -x "$columns" -y "$rows" -c "$WW_WORK" \
    "env -i PATH=/usr/bin:/bin HOME=$WW_DIR TERM=$WW_TERM_DEFAULT LANG=C.UTF-8 PS1='\$ ' sh"
  ww_wait_for_row 1 '$'
}

# Quoted for sh: inside single quotes, with each single quote written as '\''.
ww_sh_quote() { printf "'%s'" "${1//\'/\'\\\'\'}"; }

# Starts wordwarden from the shell; arguments before -- are VAR=value settings for its
# environment, those after it shell redirections for it (e.g. -- '>out.txt').
ww_run() {
  local exports="" redirections=""
  while (($#)); do
    if [[ $1 == -- ]]; then
      shift
      redirections="$*"
      break
    fi
    exports+="export ${1%%=*}=$(ww_sh_quote "${1#*=}")"$'\n'
    shift
  done
  rm -f "$WW_DIR/exit-code" "$WW_DIR/pid"
  cat >"$WW_DIR/run" <<EOF
#!/bin/sh
$exports
sh -c 'echo \$\$ >"\$1"; shift; exec "\$@"' sh "$WW_DIR/pid" ${WW_LAUNCHER:-} "$WW_BINARY" $redirections
echo \$? >"$WW_DIR/exit-code"
EOF
  chmod +x "$WW_DIR/run"
  ww_keys "$WW_DIR/run" Enter
  ww_until "wordwarden to start" test -s "$WW_DIR/pid"
}

ww_keys() { ww_tmux send-keys -t ww "$@"; }
ww_type() { ww_tmux send-keys -t ww -l "$1"; }
ww_mouse() { ww_tmux send-keys -t ww -l $'\e[<'"$1;$2;$3${4:-M}"; }

ww_screen_has() { ww_screen | grep -qF -- "$1"; }
ww_row_has() { ww_row "$1" | grep -qF -- "$2"; }
ww_wait_for() { ww_until "[$1]" ww_screen_has "$1"; }
ww_wait_for_row() { ww_until "[$2] on row $1" ww_row_has "$1" "$2"; }
ww_screen_lacks() { ! ww_screen_has "$1"; }
ww_wait_gone() { ww_until "[$1] to go" ww_screen_lacks "$1"; }

# The look of one cell, from the SGR sequences tmux puts before it in capture-pane -e.
ww_style() {
  local want=$2 line
  line=$(ww_tmux capture-pane -p -e -N -t ww -S $(($1 - 1)) -E $(($1 - 1)))
  local fg=default bg=default bold="" underline="" blink="" reverse=""
  local i=0 column=0 n=${#line}
  while ((i < n)); do
    if [[ ${line:i:2} == $'\e[' ]]; then
      local rest=${line:i+2} codes
      codes=${rest%%m*}
      i=$((i + 3 + ${#codes}))
      local parts
      IFS=';' read -ra parts <<<"${codes:-0}"
      local k=0
      while ((k < ${#parts[@]})); do
        local code=${parts[k]:-0}
        case $code in
          0) fg=default bg=default bold="" underline="" blink="" reverse="" ;;
          1) bold=1 ;;
          4) underline=1 ;;
          5) blink=1 ;;
          7) reverse=1 ;;
          22) bold="" ;;
          24) underline="" ;;
          25) blink="" ;;
          27) reverse="" ;;
          3[0-7]) fg=$((code - 30)) ;;
          39) fg=default ;;
          4[0-7]) bg=$((code - 40)) ;;
          49) bg=default ;;
          9[0-7]) fg=$((code - 90 + 8)) ;;
          10[0-7]) bg=$((code - 100 + 8)) ;;
          38 | 48)
            local value
            if [[ ${parts[k + 1]:-} == 5 ]]; then
              value=${parts[k + 2]:-0}
              k=$((k + 2))
            else
              value="${parts[k + 2]:-0},${parts[k + 3]:-0},${parts[k + 4]:-0}"
              k=$((k + 4))
            fi
            if [[ $code == 38 ]]; then fg=$value; else bg=$value; fi
            ;;
        esac
        k=$((k + 1))
      done
    else
      column=$((column + 1))
      if ((column == want)); then
        local style
        if [[ ${line:i:1} == " " ]]; then
          style="blank bg=$bg"
        else
          style="fg=$fg bg=$bg"
          [[ -n $bold ]] && style+=" bold"
        fi
        [[ -n $underline ]] && style+=" underline"
        [[ -n $blink && ${line:i:1} != " " ]] && style+=" blink"
        [[ -n $reverse ]] && style+=" reverse"
        echo "$style"
        return
      fi
      i=$((i + 1))
    fi
  done
  echo "blank bg=default"  # past the end of what tmux wrote
}

ww_style_is() { [[ $(ww_style "$1" "$2") == "$3" ]]; }
ww_wait_style() { ww_until "style [$3] at row $1 column $2" ww_style_is "$1" "$2" "$3"; }

ww_wait_exit() {
  ww_until "wordwarden to end" test -s "$WW_DIR/exit-code"
  cat "$WW_DIR/exit-code"
}

ww_resize() { ww_tmux resize-window -t ww -x "$1" -y "$2"; }
ww_pid() { cat "$WW_DIR/pid"; }

# From the edit menu back through the main menu to the shell, the program ending well.
ww_quit_from_edit_menu() {
  ww_keys q
  ww_wait_for_row 10 "Edit  -  Change misspelled words"
  ww_keys q
  ww_wait_for_row 10 "Scan  -  Scan with the master dictionary"
  ww_keys q
  ww_expect_eq "$(ww_wait_exit)" 0 "exit code"
}

# The text of a row from a column on, as long as the expected text, for comparisons.
ww_row_from() {
  local text
  text=$(ww_row "$1")
  echo "${text:$(($2 - 1)):$3}"
}
