# Rubbletown: `make play` to play, `make test` to run every test.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
CMAKE_GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

# Debian packages the build, the tests and the game need.
PACKAGES := build-essential cmake ninja-build ccache pkg-config \
	libbullet-dev libsdl2-dev libepoxy-dev libopenal-dev \
	libfreetype-dev libharfbuzz-dev libfribidi-dev fonts-noto-core fonts-noto-cjk \
	libsqlite3-dev libssl-dev libmcrypt-dev nlohmann-json3-dev libglm-dev libfmt-dev \
	libcli11-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev \
	librsvg2-dev libfluidsynth-dev timgm6mb-soundfont libnotify-dev \
	mesa-utils libgl1-mesa-dri libegl-mesa0 libopenal1 xvfb

# Only `make fuzz` needs these: clang and its libFuzzer runtime.
FUZZ_PACKAGES := clang libclang-rt-14-dev

.PHONY: all setup configure build play test bench test-sanitize fuzz clean

all: build

setup:
	@./tools/setup.sh $(PACKAGES)

configure: setup
	@cmake -S . -B $(BUILD) -G "$(CMAKE_GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/rubbletown

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	./$(BUILD)/rubbletown-bench

test-sanitize: setup
	@cmake -S . -B $(SANITIZE_BUILD) -G "$(CMAKE_GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DRUBBLETOWN_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 900 -LE render
	# Mesa's driver is loaded at run time and keeps a few allocations past exit: no leak check there.
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 900 -L render

# The fuzz targets under libFuzzer, FUZZ_SECONDS each; prints executions and crashes per target.
fuzz: setup
	@./tools/setup.sh $(FUZZ_PACKAGES)
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G "$(CMAKE_GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target settings_loaders_fuzz script_parser_fuzz tuning_fuzz store_decoding_fuzz localisation_tables_fuzz local_social_entries_fuzz
	@./tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
