# The two set-up commands: `make play` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

# The second run of the suite, under AddressSanitizer and UndefinedBehaviorSanitizer: slower, so a
# developer's `make test` runs it only when asked (SANITIZE=1).
SANITIZE_BUILD ?= build-sanitize
SANITIZE ?= 0
SANITIZE_TIMEOUT ?= 600
# Leaks inside the system's libraries are theirs (scripts/lsan.supp); every other finding fails
# the test that made it. The options reach the game's own processes the tests start, too.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGET ?= ProfileReaderFuzz

.PHONY: play test test-sanitize build configure deps bench fuzz clean

play: build
	@scripts/play $(BUILD)

test: build
	@cd $(BUILD) && ctest -j$(JOBS) --output-on-failure --timeout 300
	@if [ "$(SANITIZE)" = 1 ]; then $(MAKE) --no-print-directory test-sanitize; fi

# The whole suite again, built by clang with the sanitizers in a folder of its own.
test-sanitize: deps
	@if [ ! -f $(SANITIZE_BUILD)/build.ninja ]; then \
		CXX=clang++ cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DBRIVANE_SANITIZE=ON; fi
	@$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	@cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest -j$(JOBS) --output-on-failure --timeout $(SANITIZE_TIMEOUT)

bench: build
	@for b in $(BUILD)/bench/*; do echo "== $$b"; $$b; done

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then cmake -S . -B $(BUILD) -G Ninja; fi

deps:
	@scripts/install-deps

# Runs a fuzz target for FUZZ_SECONDS in a clang build of its own; findings land in $(FUZZ_BUILD).
fuzz: deps
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang with libFuzzer: apt-get install clang"; exit 1; }
	@if [ ! -f $(FUZZ_BUILD)/build.ninja ]; then \
		CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DBRIVANE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo; fi
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target $(FUZZ_TARGET)
	@mkdir -p $(FUZZ_BUILD)/corpus/$(FUZZ_TARGET) $(FUZZ_BUILD)/findings
	@cd $(FUZZ_BUILD)/findings && ../fuzz/$(FUZZ_TARGET) -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
		$(if $(wildcard fuzz/$(FUZZ_TARGET).dict),-dict=$(CURDIR)/fuzz/$(FUZZ_TARGET).dict) \
		$(CURDIR)/$(FUZZ_BUILD)/corpus/$(FUZZ_TARGET) $(CURDIR)/fuzz/seeds/$(FUZZ_TARGET)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
