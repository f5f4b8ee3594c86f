# The README shows the host's files as they are: each file's whole text
# stands in the README as one fenced code block.
#   -DREADME=<README.md> -DFILES=<file,file...>
file(READ ${README} _readme)
string(REPLACE "," ";" _files "${FILES}")
foreach(_file IN LISTS _files)
  file(READ ${_file} _text)
  string(FIND "${_readme}" "```\n${_text}```" _plain)
  string(FIND "${_readme}" "```cpp\n${_text}```" _cpp)
  string(FIND "${_readme}" "```cmake\n${_text}```" _cmake)
  if(_plain EQUAL -1 AND _cpp EQUAL -1 AND _cmake EQUAL -1)
    message(FATAL_ERROR "${README} does not show ${_file} as it is")
  endif()
endforeach()
