# The two set-up commands: `make play` (the game alone) and `make test` (everything, then the
# suite). Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

# The second run of the suite, under AddressSanitizer and UndefinedBehaviorSanitizer: slower, so a
# developer's `make test` runs it only when asked (SANITIZE=1); CI (CI=true) always runs it.
SANITIZE_BUILD ?= build-sanitize
SANITIZE ?= $(if $(filter true 1,$(CI)),1,0)
SANITIZE_TIMEOUT ?= 600
# Leaks inside the system's libraries are theirs (scripts/lsan.supp); every other finding fails
# the test that made it. The options reach the game's own processes the tests start, too.
# intercept_tls_get_addr=0: clang 14's runtime takes a dynamic TLS block that happens to start 16
# bytes into a page for an old glibc's header, reads a bogus range off it, and its leak check then
# dies scanning it ("Tracer caught signal 11") as the game's window closes. The GL driver's TLS
# blocks land there now and then, so the window's tests failed at random. Without the interceptor
# those blocks are still scanned, as the heap chunks they are.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1:intercept_tls_get_addr=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGET ?=

.PHONY: play test test-sanitize build configure deps bench fuzz clean

# Builds the game alone (the brivane program and the libraries it links), not the tests, so the
# window opens as soon as the game is built.
play: configure
	@cmake --build $(BUILD) -j$(JOBS) --target brivane
	@scripts/play $(BUILD)

# scripts/run-suite runs the window's tests after the rest and ends a failing run with the failed
# tests' output once more.
test: build
	@scripts/run-suite $(BUILD) 300 $(JOBS)
	@if [ "$(SANITIZE)" = 1 ]; then $(MAKE) --no-print-directory test-sanitize; fi

# The whole suite again, built by clang with the sanitizers in a folder of its own.
test-sanitize: deps
	@if [ ! -f $(SANITIZE_BUILD)/build.ninja ]; then \
		CXX=clang++ cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DBRIVANE_SANITIZE=ON; fi
	@$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	@$(SANITIZE_ENV) scripts/run-suite $(SANITIZE_BUILD) $(SANITIZE_TIMEOUT) $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*; do echo "== $$b"; $$b; done

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then cmake -S . -B $(BUILD) -G Ninja; fi

deps:
	@scripts/install-deps

# Builds every fuzz target (fuzz/*Fuzz.cpp) with Debian's clang in a build of its own and runs
# each for FUZZ_SECONDS; FUZZ_TARGET=<name> runs that one only. Findings land in
# $(FUZZ_BUILD)/findings, the grown corpus in $(FUZZ_BUILD)/corpus/<name>.
FUZZ_TARGETS = $(if $(FUZZ_TARGET),$(FUZZ_TARGET),$(basename $(notdir $(wildcard fuzz/*Fuzz.cpp))))

fuzz: deps
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang with libFuzzer: apt-get install clang libclang-rt-14-dev"; exit 1; }
	@echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' | \
		clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null || \
		{ echo "clang++ cannot link libFuzzer: apt-get install libclang-rt-14-dev (or the one of clang $$(clang++ -dumpversion))"; exit 1; }
	@if [ ! -f $(FUZZ_BUILD)/build.ninja ]; then \
		CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DBRIVANE_FUZZ=ON -DCMAKE_BUILD_TYPE=Fuzz; fi
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target $(FUZZ_TARGETS)
	@mkdir -p $(FUZZ_BUILD)/findings
	@set -e; for t in $(FUZZ_TARGETS); do \
		echo "== $$t"; mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
		dict=; [ -f fuzz/$$t.dict ] && dict=-dict=$(CURDIR)/fuzz/$$t.dict; \
		( cd $(FUZZ_BUILD)/findings && ../fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=$$t- $$dict $(CURDIR)/$(FUZZ_BUILD)/corpus/$$t $(CURDIR)/fuzz/seeds/$$t ); \
	done

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
