# make run   — install what is missing, build, start the app in a window
# make test  — install, build, run every test
# make check — the tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# make bench — build and run the benchmarks
# make fuzz  — a minute of libFuzzer on the stored records' loading
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build run test check bench fuzz format clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	./build/brushling $(ARGS)

test: build
	@cd build && ctest --output-on-failure -j $(JOBS)

check: deps
	@cmake --preset asan >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@# llvmpipe's rasteriser threads can crash the leak checker's stop-the-world at exit; one
	@# thread renders the same pixels.
	@cd build-asan && LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in build/bench/*; do [ -f "$$b" ] && [ -x "$$b" ] && "$$b"; done

# Arbitrary text into the loading of every stored record, for a minute, under ASan and UBSan.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRUSHLING_FUZZ=ON -DBRUSHLING_TESTS=OFF -DBRUSHLING_BENCH=OFF >/dev/null
	@cmake --build build-fuzz --target record_fuzz -j $(JOBS)
	@mkdir -p build-fuzz/corpus
	./build-fuzz/fuzz/record_fuzz -max_total_time=60 -rss_limit_mb=4096 build-fuzz/corpus fuzz/seeds

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-debug build-asan build-fuzz
