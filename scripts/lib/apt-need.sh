# shellcheck shell=bash
# Sourced. qf_need_packages PKG...: installs those Debian packages that are
# not installed yet, as root directly or else through sudo; does nothing when
# all are there, so scripts can call it every run.

qf_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo -n "$@"
  else
    echo "error: need root or sudo to run: $*" >&2
    return 1
  fi
}

qf_need_packages() {
  local missing=() p installed
  # One query for all: test wrappers call this for every test they run.
  # dpkg-query fails when it has never heard of a package, as on a fresh
  # machine; that only means the package is missing.
  installed=$'\n'$( (dpkg-query -W -f='${db:Status-Abbrev}${Package}\n' "$@" 2>/dev/null || true) |
    sed -n 's/^ii *//p')$'\n'
  for p in "$@"; do
    [[ $installed == *$'\n'"${p%%:*}"$'\n'* ]] || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "Installing ${missing[*]}" >&2
  # Another apt run (an image's set-up, say) may hold the lock for a while.
  if ! qf_as_root apt-get -o DPkg::Lock::Timeout=600 update -qq ||
    ! qf_as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
      install -y -qq --no-install-recommends "${missing[@]}" </dev/null; then
    echo "error: could not install ${missing[*]}" >&2
    return 1
  fi
}
