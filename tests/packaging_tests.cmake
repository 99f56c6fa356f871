# The menu entries and AppStream data that the package installs.
add_test(NAME desktop_entries COMMAND desktop-file-validate
  ${PROJECT_SOURCE_DIR}/packaging/org.tolvenar.lorvane.desktop
  ${PROJECT_SOURCE_DIR}/packaging/org.tolvenar.vandrel.desktop)
set_tests_properties(desktop_entries PROPERTIES FAIL_REGULAR_EXPRESSION "error|warning")
add_test(NAME appstream_metainfo COMMAND appstreamcli validate --no-net --strict
  ${PROJECT_SOURCE_DIR}/packaging/org.tolvenar.lorvane.metainfo.xml
  ${PROJECT_SOURCE_DIR}/packaging/org.tolvenar.vandrel.metainfo.xml)
