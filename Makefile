# The two set-up commands: `make play` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGET ?= ProfileReaderFuzz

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
	rm -rf $(BUILD) $(FUZZ_BUILD)
