# cmake -DWEB_OUT=DIR -DTEMPLATE=web/sw.js -P cmake/web_worker.cmake
# Writes DIR/sw.js: the service worker with the list of the page's files and
# a version made from their contents.
file(GLOB_RECURSE files RELATIVE ${WEB_OUT} ${WEB_OUT}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(sums "")
set(list "'./'")
foreach(f ${files})
  file(MD5 ${WEB_OUT}/${f} sum)
  string(APPEND sums "${f} ${sum}\n")
  string(APPEND list ", '${f}'")
endforeach()
string(MD5 VERSION "${sums}")
string(SUBSTRING ${VERSION} 0 12 VERSION)
set(FILES "${list}")
configure_file(${TEMPLATE} ${WEB_OUT}/sw.js @ONLY)
