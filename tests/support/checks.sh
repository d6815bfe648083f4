# Sourced by the check scripts of the tests: `fail MESSAGE...` says what failed and counts it;
# a script ends with `((failures == 0))`.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
