# Thin wrappers: every target bootstraps the packages it needs, then builds with CMake + Ninja.
# `play` builds only the game and what it links; `test` and `bench` build everything.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: play test test-sanitize test-loaded fuzz soak bench build configure package picture bootstrap clean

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

# A second tree with ASan, UBSan and LSan (build-sanitize/): every test, a 10-level autoplay and
# 5 s of the game in an offscreen window.
test-sanitize: bootstrap
	@JOBS=$(JOBS) scripts/test-sanitize

# make test and make test-sanitize on two CPUs with JOBS=2 beside 8 busy processes.
test-loaded: bootstrap
	@scripts/test-loaded

# Every libFuzzer target of fuzz/ for FUZZ_SECONDS each (build-fuzz/).
fuzz: bootstrap
	@JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS)

# 500 levels headless; memory at the end against memory after level 5.
soak: build
	@scripts/soak 500 1 $(BUILD)/numbrawl

# The README's picture, docs/fight.png: the game's own screenshot of a fight, a frame of a seeded
# autoplay in an offscreen window (fixed frames, so the same picture every time). The same picture
# is the metainfo's screenshot, dist/screenshot.png.
PICTURE_FRAME ?= 230
picture: configure
	@cmake --build $(BUILD) -j $(JOBS) --target numbrawl
	@mkdir -p docs
	@data=$$(mktemp -d) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $(BUILD)/numbrawl --autoplay 1 \
		--seed 7 --size 1280x720 --frames $(PICTURE_FRAME) --screenshot docs/fight.png --data-dir $$data \
		>/dev/null; status=$$?; rm -rf $$data; exit $$status
	@cp docs/fight.png dist/screenshot.png
	@echo "docs/fight.png and dist/screenshot.png: frame $(PICTURE_FRAME)"

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
