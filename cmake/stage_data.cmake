# Copies data/ into an installation folder: cmake -DFROM=data -DTO=stage -DRECORD=folder -P stage_data.cmake
#
# RECORD remembers each file as it was last staged. A file that differs from its record has been saved by the user and
# is left alone. Nothing is ever deleted.

file(GLOB_RECURSE files RELATIVE ${FROM} ${FROM}/*)
foreach(file IN LISTS files)
  file(SHA256 "${FROM}/${file}" new_hash)
  if(EXISTS "${TO}/${file}")
    set(staged_hash "")
    if(EXISTS "${RECORD}/${file}")
      file(READ "${RECORD}/${file}" staged_hash)
    endif()
    file(SHA256 "${TO}/${file}" current_hash)
    if(current_hash STREQUAL new_hash OR NOT current_hash STREQUAL staged_hash)
      continue()
    endif()
  endif()
  configure_file("${FROM}/${file}" "${TO}/${file}" COPYONLY)
  file(WRITE "${RECORD}/${file}" ${new_hash})
endforeach()
