# The program's arguments as the Windows program under Wine should get them; sourced by
# scripts/run and by its test.

# Prints ARGUMENT as the program should get it. A file or folder that exists here becomes its
# absolute Windows path, as CONVERTER (a command given a Linux path, printing the Windows one)
# gives it; a trailing "/" is kept, because the program reads "FOLDER/" as a phone's drive or
# folder that holds sys/bin. Anything else, such as E:/ or an option, goes as it is.
windows_argument() {
  local converter=$1 argument=$2
  if [[ ! -e $argument ]]; then
    printf '%s\n' "$argument"
    return
  fi
  local path
  path=$("$converter" "$(realpath "$argument")")
  if [[ $argument == */ ]]; then
    # A folder's Windows path may end in a backslash ("Z:\" for /); the slash takes its place.
    printf '%s/\n' "${path%\\}"
  else
    printf '%s\n' "$path"
  fi
}
