#!/usr/bin/env bash
# Prints the Debian mirror this machine's apt uses for bookworm and, on a second line, its HTTP
# proxy if one is set, so that the guest is built from the same archive the machine already
# reaches (in CI, Debian's own). Reads /etc/apt/sources.list and sources.list.d, both formats.
set -euo pipefail

mirror=
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [[ -f $file ]] || continue
  if [[ $file == *.sources ]]; then
    # deb822 stanzas: the first whose Suites name bookworm itself (not -security) and has a URI.
    mirror=$(awk '
      function flush() { if (!found && uri != "" && suite_ok && deb_ok) { print uri; found = 1 }
                         uri = ""; suite_ok = 0; deb_ok = 1 }
      /^[[:space:]]*$/ { flush(); next }
      /^[[:space:]]*#/ { next }
      tolower($1) == "uris:" { uri = $2 }
      tolower($1) == "types:" { deb_ok = ($0 ~ /[[:space:]]deb([[:space:]]|$)/) }
      tolower($1) == "suites:" { for (i = 2; i <= NF; i++) if ($i == "bookworm") suite_ok = 1 }
      BEGIN { deb_ok = 1 }
      END { flush() }' "$file")
  else
    # One-line entries: "deb [options] URI bookworm main ...".
    mirror=$(awk '$1 == "deb" { i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                   if ($(i + 1) == "bookworm") { print $i; exit } }' "$file")
  fi
  [[ -n $mirror ]] && break
done
if [[ -z $mirror ]]; then
  echo "apt-source.sh: no bookworm source in /etc/apt/sources.list(.d); the guest is built from Debian 12" >&2
  exit 1
fi
echo "$mirror"

proxy=
eval "$(apt-config shell proxy Acquire::http::Proxy)"
echo "${proxy:-}"
