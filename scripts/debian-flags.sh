# shellcheck shell=bash
# Sourced by build.sh and package.sh: the compiler and linker flags Debian's tools build a package
# with (dpkg-buildflags, every hardening feature: fortify, stack protector, RELRO, bindnow; PIE is
# the compiler's default), as the cmake options that set them. CMake does not read CPPFLAGS, so
# they join the compiler's flags. -g is left out: the package is stripped, so debugging
# information would only cost build time. Both builds take the same flags, so that the package's
# build finds the programs' objects in ccache.
: "${root:?set by the script that sources this one}"
debian_flags() {
  local -x DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
  # Run from the source folder: the flags map its path to "." in what the compiler writes.
  local cxxflags cppflags ldflags
  cxxflags=$(cd "$root" && dpkg-buildflags --get CXXFLAGS)
  cppflags=$(cd "$root" && dpkg-buildflags --get CPPFLAGS)
  ldflags=$(cd "$root" && dpkg-buildflags --get LDFLAGS)
  # shellcheck disable=SC2034  # read by the script that sources this one
  debian_cmake_flags=(-DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags")
}
debian_flags
# The build folders differ; ccache then sees the same compiler calls in both.
export CCACHE_BASEDIR="$root"
