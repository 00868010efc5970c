# Source this to get a Wine test session in the current shell: a private Xvfb display and the
# build tree's Wine prefix, for running ctest by hand. 'session_stop' ends it.
#   source tools/test-session.sh [build-dir]    (default build/windows)
_quorvel_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$_quorvel_root/tools/lib/session.sh"
_quorvel_build=${1:-$_quorvel_root/build/windows}
session_make_prefix "$_quorvel_build/wineprefix" && session_start_display \
  && session_use_prefix "$_quorvel_build/wineprefix" && echo "session: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX"
