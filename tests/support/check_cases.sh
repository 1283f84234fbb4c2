# Shared by the fixture tests of the source checks (check_layers_test.sh,
# check_sources_test.sh). Source it after defining check (the script under
# test), tree (a scratch folder), failures (0) and make_tree (which fills
# the tree from the entries given to it).

# expect <name> <0 pass | 1 fail> <text the report must hold> entries...
expect() {
  local name=$1 status=$2 text=$3
  shift 3
  make_tree "$@"
  local output actual
  output=$(bash "$check" "$tree" 2>&1)
  actual=$?
  if [[ $actual -ne $status || $output != *"$text"* ]]; then
    echo "FAIL $name: status $actual, output: $output"
    failures=$((failures + 1))
  fi
}
