# Quick start: `make run` and `make test`. Both install what is missing first.
BUILD     ?= build
SANITIZE  ?= build-sanitize
RELEASE   ?= build-release
FUZZ      ?= build-fuzz
FUZZ_SECONDS ?= 60
PREFIX    ?= /usr/local
JOBS      ?= $(shell nproc)
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo -G Ninja)

.PHONY: deps deps-run configure build run test test-sanitize fuzz bench release-tree build-release \
        install uninstall package screenshot clean

# What building and running the program need (`make run`), and everything (the rest).
deps-run:
	@scripts/install-deps.sh run

deps:
	@scripts/install-deps.sh all

# `make test` and CI treat warnings as errors; `make run` keeps what the build folder has.
WERROR_FLAG = $(if $(WERROR),-DSONVELLA_WERROR=$(WERROR))
CONFIGURE_BUILD = cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR_FLAG)

configure: deps
	$(CONFIGURE_BUILD) -DSONVELLA_TESTS=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program, with only what it needs: the tests and the benchmark are `make test`'s.
run: deps-run
	$(CONFIGURE_BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target sonvella
	$(BUILD)/app/sonvella

test: WERROR = ON
test: build
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DSONVELLA_SANITIZE=ON \
	  -DSONVELLA_TESTS=ON -DSONVELLA_WERROR=ON
	cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure --no-tests=error -j $(JOBS)

# The fuzz targets, built with clang, each run for FUZZ_SECONDS; any finding fails.
fuzz: deps
	cmake -S . -B $(FUZZ) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DSONVELLA_FUZZ=ON -DSONVELLA_WERROR=ON
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_trailer fuzz_formatter fuzz_matcher fuzz_paths fuzz_transfer
	fuzz/run.sh $(FUZZ) $(FUZZ_SECONDS)

# The benchmarks: a Release build (shared with packaging), a count of the instructions of a
# listing under callgrind, then one run that prints the table, the rows from a real start among
# them (the built program started under a display of the run's own, Xvfb); it fails unless every
# goal is met.
bench: deps
	cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DSONVELLA_TESTS=ON
	cmake --build $(RELEASE) -j $(JOBS) --target sonvella_bench
	per_file=$$(bench/count-instructions.sh $(RELEASE)/bench/sonvella_bench) && \
	  $(RELEASE)/bench/sonvella_bench --instructions-per-file $$per_file

# The whole tree as a Release build with warnings as errors, as CI builds it: what Debian's
# compiler says only when it optimises fails here, not on a user's machine.
release-tree: deps
	cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DSONVELLA_TESTS=ON \
	  -DSONVELLA_WERROR=ON
	cmake --build $(RELEASE) -j $(JOBS)

# The Release build that `make install` and the package install: the program and its data only.
build-release: deps-run
	cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS) --target sonvella sonvella_data

# Only copies, so that nothing is compiled as root: `make build-release && sudo make install`.
install:
	@test -x $(RELEASE)/app/sonvella || \
	  { echo "Nothing to install: run 'make build-release' first (without sudo)." >&2; exit 1; }
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix $(PREFIX) --strip

# Removes what `make install` put there (the same PREFIX and DESTDIR) and the program's own
# folders; the build tells which files those are.
uninstall:
	@test -f $(RELEASE)/cmake_install.cmake || \
	  { echo "Nothing tells what to remove: run 'make build-release' first (without sudo)." >&2; \
	    exit 1; }
	scripts/uninstall.sh $(RELEASE) "$(DESTDIR)" $(PREFIX)

# The package of the Release build; lintian must report no error and no warning.
package: deps build-release
	rm -f $(RELEASE)/sonvella_*.deb
	cd $(RELEASE) && cpack -G DEB
	lintian --fail-on error,warning $(RELEASE)/sonvella_*.deb

# The README's picture of the window; `make test` fails while it is out of date.
screenshot: build
	$(BUILD)/tools/snapshot/snapshot --readme docs/window.png

clean:
	rm -rf $(BUILD) $(SANITIZE) $(RELEASE) $(FUZZ)
