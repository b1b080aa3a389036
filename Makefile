# make run   — install what is missing, build, start the app in a window
# make test  — install, build, run every test
# make check — the tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# make bench — build and run the benchmarks
# make fuzz  — a minute of libFuzzer on every loader of outside data
# make lint  — clang-tidy's naming rules (.clang-tidy files, CONVENTIONS.md) over src/
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build run test check bench fuzz lint format clean

# The build folders use Ninja; one configured before with another generator starts afresh.
ninja_folder = grep -qs '^CMAKE_GENERATOR:INTERNAL=Ninja$$' $(1)/CMakeCache.txt || rm -rf $(1)/CMakeCache.txt $(1)/CMakeFiles

deps:
	@bash scripts/install-deps.sh

build: deps
	@$(call ninja_folder,build)
	@cmake --preset default >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	./build/brushling $(ARGS)

test: build
	@cd build && ctest --output-on-failure -j $(JOBS)

# The sanitizer build reads the content the default build generated (CMakePresets.json).
check: build
	@$(call ninja_folder,build-asan)
	@cmake --preset asan >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@# The sanitizer options come with the tests (cmake/Modules.cmake); ASAN_OPTIONS and
	@# UBSAN_OPTIONS from the caller's environment are added after them.
	@cd build-asan && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in build/bench/*; do [ -f "$$b" ] && [ -x "$$b" ] && "$$b"; done

# Every loader of outside data gets arbitrary bytes for FUZZ_SECONDS (a minute) each, under ASan
# and UBSan; each target grows its own corpus in build-fuzz/corpus/NAME from fuzz/seeds/NAME.
FUZZ_SECONDS ?= 60
fuzz: deps
	@$(call ninja_folder,build-fuzz)
	@CC=clang CXX=clang++ cmake -G Ninja -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRUSHLING_FUZZ=ON -DBRUSHLING_TESTS=OFF -DBRUSHLING_BENCH=OFF >/dev/null
	@cmake --build build-fuzz --target fuzzers -j $(JOBS)
	@for src in fuzz/*_fuzz.cpp; do \
	  name=$$(basename $$src _fuzz.cpp); mkdir -p build-fuzz/corpus/$$name; \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ./build-fuzz/fuzz/$${name}_fuzz -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=4096 -print_final_stats=1 \
	    build-fuzz/corpus/$$name fuzz/seeds/$$name >build-fuzz/$$name.log 2>&1 \
	    || { tail -40 build-fuzz/$$name.log; echo "fuzz: $$name FAILED (build-fuzz/$$name.log)"; exit 1; }; \
	  echo "fuzz: $$name $$(grep -E 'stat::number_of_executed_units' build-fuzz/$$name.log | awk '{print $$2}') runs," \
	    "$$(grep -oE 'cov: [0-9]+' build-fuzz/$$name.log | tail -1)"; \
	done

# Quiet when clean; on a finding prints the findings and fails. Needs only the configured build's
# compile_commands.json, not a build.
lint:
	@command -v run-clang-tidy >/dev/null || { echo "lint: needs clang-tidy (apt-get install clang-tidy)"; exit 1; }
	@cmake --preset default >/dev/null
	@run-clang-tidy -quiet -j $(JOBS) -p build '^$(CURDIR)/src/' >build/lint.log 2>&1 \
	  || { grep -E '(warning|error):' build/lint.log | sed 's/\x1b\[[0-9;]*m//g' | sort -u; \
	       echo "lint: FAILED (build/lint.log)"; exit 1; }

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-debug build-asan build-fuzz
