# Front door of the build. `make check` is what CI runs.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build check check-sanitize bench bench-deps report fuzz fuzz-deps coverage clean

all: build

deps:
	tools/install-deps.sh

configure:
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

check: deps build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

# The whole suite built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer in SANITIZE_DIR (g++ 12 miscompiles thread-local
# access and member-function pointer calls under them). Any report fails its
# test; LeakSanitizer skips the leaks tools/lsan-suppressions.txt names.
SANITIZE_DIR ?= build-sanitize
SANITIZE_ENV := UBSAN_OPTIONS=print_stacktrace=1 \
                LSAN_OPTIONS=suppressions=$(abspath tools/lsan-suppressions.txt):print_suppressions=0
check-sanitize: deps fuzz-deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLUMIDOC_SANITIZE=ON \
	      -DLUMIDOC_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600

# Benchmarks (not tests); strace counts the program's system calls.
bench-deps:
	tools/install-deps.sh tools/bench-packages.txt

bench: build bench-deps
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b; done

# A report from nothing but the clone: a simulated trace reported by the
# program with a fresh user folder; the PDF's path is printed.
REPORT_DIR := $(abspath $(BUILD_DIR))/report
report: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target lumidoc lumidoc-sample-trace
	rm -rf "$(REPORT_DIR)" && mkdir -p "$(REPORT_DIR)/home"
	$(BUILD_DIR)/src/fileio/lumidoc-sample-trace "$(REPORT_DIR)/SAMPLE.SOR"
	LUMIDOC_HOME="$(REPORT_DIR)/home" XDG_DOCUMENTS_DIR="$(REPORT_DIR)" $(BUILD_DIR)/src/shell/lumidoc "$(REPORT_DIR)/SAMPLE.SOR"

# libFuzzer over every reader of outside bytes (not part of `make check`):
# clang builds the fuzz programs with AddressSanitizer and
# UndefinedBehaviorSanitizer in FUZZ_DIR, then each runs FUZZ_SECONDS from a
# fixed seed over the test fixtures' seeds (tools/run-fuzz.sh).
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz-deps:
	tools/install-deps.sh tools/fuzz-packages.txt

fuzz: deps fuzz-deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLUMIDOC_FUZZ=ON \
	      -DLUMIDOC_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_programs fuzz_tests
	tools/run-fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The coverage tours (not part of `make check`): the program built with
# g++'s --coverage counters in COVERAGE_DIR, driven through batch mode,
# `lumidoc --serve` and the window by tools/coverage-tours.sh; the functions
# the tours never ran are listed by folder in COVERAGE_DIR/tours.
COVERAGE_DIR ?= build-coverage
coverage: deps
	cmake -S . -B $(COVERAGE_DIR) -DLUMIDOC_COVERAGE=ON -DLUMIDOC_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(COVERAGE_DIR) -j $(JOBS) --target lumidoc lumidoc-relabel lumidoc-sample-trace \
	      lumidoc-command-tree lumidoc-tour-trace lumidoc-window-tour lumidoc_fonts
	tools/coverage-tours.sh $(COVERAGE_DIR)

clean:
	rm -rf $(BUILD_DIR)
