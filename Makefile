# Thin wrappers: every target bootstraps the packages it needs, then builds with CMake + Ninja.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test bench build package bootstrap clean

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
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
