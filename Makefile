# The two commands of the README:
#   make play   install what the build needs, build, and start the game in a window
#   make test   install what the build needs, build, and run every test (headless)
BUILD ?= build/default
PRESET ?= default
JOBS ?= $(shell nproc)

DEBIAN_PACKAGES = build-essential cmake ninja-build pkg-config \
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev \
  libpugixml-dev libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev \
  librsvg2-bin sox libsox-fmt-mp3 lame fonts-dejavu-core python3 \
  xvfb xdotool openjdk-17-jdk-headless

.PHONY: deps build play test test-asan clean

deps:
	@if [ "$$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi; \
	missing=$$(for p in $(DEBIAN_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake --preset $(PRESET) -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/surgery-game

test: build
	SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

test-asan:
	$(MAKE) test PRESET=asan BUILD=build/asan

clean:
	rm -rf build
