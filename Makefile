# Thin wrappers: every target bootstraps the packages it needs, then builds with CMake + Ninja.
# `play` builds only the game and what it links; `test` and `bench` build everything.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test bench build configure package bootstrap clean

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: configure
	@cmake --build $(BUILD) -j $(JOBS) --target numbrawl
	$(BUILD)/numbrawl $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package: $(BUILD)/numbrawl_<version>_<arch>.deb.
package: build
	@cmake --build $(BUILD) --target package

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD)
