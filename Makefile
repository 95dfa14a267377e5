# The two set-up commands: `make play` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGET ?=

.PHONY: play test build configure deps bench fuzz clean

play: build
	@scripts/play $(BUILD)

test: build
	@cd $(BUILD) && ctest -j$(JOBS) --output-on-failure --timeout 300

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
	rm -rf $(BUILD) $(FUZZ_BUILD)
