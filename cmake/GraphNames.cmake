# Turns the levels' name tables (Data/Game/Names/<Level>.json: each label
# of the graphs' vocabulary and the object's name in the level, with
# sections of labels that are one graph's own) into LevelNames.cs, one
# NameTable a level, for the graphs' assembly. Run at build time:
#
#   cmake -DNAMES_DIR=<dir> -DOUTPUT=<file> -P GraphNames.cmake
#
# A table that is not a JSON object of texts (and sections of texts) stops
# the build naming the file and the label.

if(NOT NAMES_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "GraphNames.cmake needs NAMES_DIR and OUTPUT")
endif()

function(_graph_names_literal text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# The entries of one JSON object as C# literals, three a row: section,
# label, name.
function(_graph_names_entries json section file out)
  set(rows "")
  string(JSON count ERROR_VARIABLE failure LENGTH "${json}")
  if(failure)
    message(FATAL_ERROR "${file}: ${failure}")
  endif()
  if(count EQUAL 0)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON label MEMBER "${json}" ${i})
    string(JSON kind TYPE "${json}" "${label}")
    if(kind STREQUAL "STRING")
      string(JSON name GET "${json}" "${label}")
      _graph_names_literal("${section}" s)
      _graph_names_literal("${label}" l)
      _graph_names_literal("${name}" n)
      string(APPEND rows "        ${s}, ${l}, ${n},\n")
    elseif(kind STREQUAL "OBJECT" AND section STREQUAL "")
      string(JSON inner GET "${json}" "${label}")
      _graph_names_entries("${inner}" "${label}" "${file}" more)
      string(APPEND rows "${more}")
    else()
      message(FATAL_ERROR "${file}: ${label} is neither a name nor a graph's section of names")
    endif()
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

file(GLOB tables ${NAMES_DIR}/*.json)
list(SORT tables)
set(text "// Made from Data/Game/Names when the graphs are built; edit the tables there.\n")
string(APPEND text "public static class LevelNames\n{\n")
foreach(table ${tables})
  get_filename_component(level ${table} NAME_WE)
  file(READ ${table} json)
  # Lines that begin with // are the table's comments.
  string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "\\1" json "${json}")
  _graph_names_entries("${json}" "" "${table}" rows)
  if(rows STREQUAL "")
    string(APPEND text "    public static readonly NameTable ${level} = new NameTable(\"${level}\");\n\n")
  else()
    string(REGEX REPLACE ",\n$" "\n" rows "${rows}")
    string(APPEND text "    public static readonly NameTable ${level} = new NameTable(\"${level}\",\n${rows}    );\n\n")
  endif()
endforeach()
string(APPEND text "}\n")
file(WRITE ${OUTPUT}.made "${text}")
file(COPY_FILE ${OUTPUT}.made ${OUTPUT} ONLY_IF_DIFFERENT)
