# Bash completion for wordwarden, wordwarden-list and wordwarden-dict: their options, file
# names where they take files, and dictionary names and language tags. Installed once under each
# program's name.

_wordwarden_files() {
  if declare -F _filedir >/dev/null; then
    _filedir
  else
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}

_wordwarden_words() {  # the candidates, matched against the word being completed
  mapfile -t COMPREPLY < <(compgen -W "$1" -- "$cur")
}

# What -d takes: files, and the names of the dictionaries the lister finds (wordwarden-list -D
# prints NAME PATH a line).
_wordwarden_dictionaries() {
  _wordwarden_files
  local names
  names="$(wordwarden-list -D 2>/dev/null | cut -d' ' -f1)"
  [[ -n $names ]] && mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -W "$names" -- "$cur")
}

# The tags wordwarden-dict --language knows, as its table has them.
_wordwarden_language_tags="ca da de de_CH de_DE en_CA en_GB en_US es fr it nb nl nn no pl pt
  pt_BR pt_PT sv"

# The markup modes of --mode, in every program that takes it.
_wordwarden_modes="auto none text markdown html tex email nroff"

# Options that end in = are completed without a blank after them.
_wordwarden_options() {
  _wordwarden_words "$1"
  [[ ${COMPREPLY[0]-} == *= ]] && compopt -o nospace 2>/dev/null
}

# cur, prev and (for --option=value) split, with or without bash-completion's helpers.
_wordwarden_start() {
  if declare -F _init_completion >/dev/null; then
    _init_completion -s || return 1
  else
    cur="${COMP_WORDS[COMP_CWORD]}" prev="${COMP_WORDS[COMP_CWORD - 1]}" split=false
  fi
  return 0
}

_wordwarden() {
  local cur prev words cword split
  _wordwarden_start || return
  COMPREPLY=()
  case "$prev" in
    -d | --dictionary)
      _wordwarden_dictionaries
      return
      ;;
    --mode)
      _wordwarden_words "$_wordwarden_modes"
      return
      ;;
  esac
  [[ $split == true ]] && return
  [[ $cur == -* ]] && _wordwarden_options "--mode= --pc-console --personal -h --help --version"
}

# True when an earlier word starts the pipe mode (-a, -l, -v, alone or among the pipe's
# one-letter flags), as the program tells it: its options are then the pipe's, not the lister's.
_wordwarden_list_pipe() {
  local word
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    [[ $word == -- ]] && return 1
    [[ $word =~ ^-[almBCSPvtHn]*[alv][almBCSPvtHn]*$ ]] && return 0
  done
  return 1
}

_wordwarden_list() {
  local cur prev words cword split
  _wordwarden_start || return
  COMPREPLY=()
  case "$prev" in
    -d | --dictionary)
      _wordwarden_dictionaries
      return
      ;;
    --personal | -p)
      _wordwarden_files
      return
      ;;
    --format)
      _wordwarden_words "words positions gnu"
      return
      ;;
    --mode)
      _wordwarden_words "$_wordwarden_modes"
      return
      ;;
    -W | -T | -i | --encoding)
      return
      ;;
  esac
  [[ $split == true ]] && return
  if [[ $cur == -* ]]; then
    if _wordwarden_list_pipe; then
      _wordwarden_options "-a -l -d -p -v -m -B -C -S -P -W -T -i -t -H -n --encoding= --mode="
    else
      _wordwarden_options "-d --dictionary= -D --list-dictionaries --personal --positions
        --format= --mode= --like-screen --suggest -a -l -v -h --help --version"
    fi
    return
  fi
  _wordwarden_list_pipe || _wordwarden_files
}

_wordwarden_dict() {
  local cur prev words cword split
  _wordwarden_start || return
  COMPREPLY=()
  if [[ $prev == --language ]]; then
    _wordwarden_words "$_wordwarden_language_tags"
    return
  fi
  [[ $split == true ]] && return
  if [[ $cur == -* ]]; then
    _wordwarden_words "--check --merge --language= -o -h --help --version"
    [[ ${COMPREPLY[0]-} == *= ]] && compopt -o nospace 2>/dev/null
    return
  fi
  _wordwarden_files
}

complete -F _wordwarden wordwarden
complete -F _wordwarden_list wordwarden-list
complete -F _wordwarden_dict wordwarden-dict
