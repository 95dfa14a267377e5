# The two set-up commands: `make play` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test build configure deps bench clean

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

clean:
	rm -rf $(BUILD)
