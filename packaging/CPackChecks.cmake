# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): a .deb that would come out
# without its dependencies or its manual page is refused, with what to install, rather
# than made quietly incomplete.
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(tool file dpkg-shlibdeps)
    find_program(found_${tool} ${tool})
    if(NOT found_${tool})
      message(FATAL_ERROR "cpack -G DEB needs ${tool}, which lists the libraries the game needs: "
                          "bash scripts/deps.sh packaging installs it")
    endif()
  endforeach()
  if(NOT CPACK_SLAPDUEL_MANUAL)
    message(FATAL_ERROR "the package needs the manual page, which help2man makes: bash scripts/deps.sh "
                        "packaging, then configure and build again")
  endif()
  if(NOT CPACK_SLAPDUEL_BUILD_TYPE STREQUAL "Release" OR NOT CPACK_SLAPDUEL_HARDENED)
    message(WARNING "packing a ${CPACK_SLAPDUEL_BUILD_TYPE} build without Debian's hardening flags: only "
                    "a Release build configured with dpkg-dev installed has them (bash scripts/package.sh)")
  endif()
endif()
