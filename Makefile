# Quick start: `make run` and `make test`. Both install what is missing first.
BUILD     ?= build
SANITIZE  ?= build-sanitize
RELEASE   ?= build-release
FUZZ      ?= build-fuzz
FUZZ_SECONDS ?= 60
PREFIX    ?= /usr/local
JOBS      ?= $(shell nproc)
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo -G Ninja)

.PHONY: deps build run test test-sanitize fuzz bench install package clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/sonvella

test: build
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DSONVELLA_SANITIZE=ON
	cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure --no-tests=error -j $(JOBS)

# The fuzz targets, built with clang, each run for FUZZ_SECONDS; any finding fails.
fuzz: deps
	cmake -S . -B $(FUZZ) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DSONVELLA_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_trailer fuzz_formatter fuzz_paths fuzz_transfer
	fuzz/run.sh $(FUZZ) $(FUZZ_SECONDS)

# The benchmarks: a Release build (shared with packaging), then one run that prints the table.
bench: deps
	cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS) --target sonvella_bench
	$(RELEASE)/bench/sonvella_bench

install: build
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

package: deps
	cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS)
	cd $(RELEASE) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANITIZE) $(RELEASE) $(FUZZ)
