# The two commands of the project: `make test` and `make demo`.
# Each first installs the Debian packages the build needs, then configures,
# builds and runs.

PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev \
            libcairo2-dev libpango1.0-dev libfontconfig-dev libpixman-1-dev \
            fonts-liberation fonts-wqy-microhei poppler-utils \
            clang-format clang zlib1g-dev libdxflib-dev python3-ezdxf \
            libcups2-dev cups-daemon cups-client \
            libgtk-3-dev libx11-dev libxfixes-dev xvfb xdotool imagemagick x11-utils
BENCH_PACKAGES := libbenchmark-dev libeigen3-dev python3-matplotlib libxtst-dev
FUZZ_PACKAGES := clang libclang-rt-14-dev
TSAN_PACKAGES := libtsan2

JOBS ?= $(shell nproc)
# The sample's pictures the README shows; make demo refreshes their copies.
DOC_PICTURES := bridge-2d.png bridge-3d.png messagebox.png input.png

.PHONY: all deps test tsan demo show bench fuzz format clean

all: test

deps:
	@scripts/install-deps.sh $(PACKAGES)

test: deps
	scripts/check-format.sh
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# The tests of painting on several threads (bands, display lists, text, DCs,
# the display) under ThreadSanitizer: no report may come from our code. The
# test preset sets G_SLICE=always-malloc, so that memory GLib hands from
# thread to thread goes through the malloc ThreadSanitizer watches.
tsan: deps
	@scripts/install-deps.sh $(TSAN_PACKAGES)
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

demo: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target bridge
	build/release/examples/bridge/bridge out
	cp $(addprefix out/,$(DOC_PICTURES)) docs/

# The sample host on the screen: both views of the bridge in windows of the
# display. Without a display it says so and fails.
show: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target bridge-show
	build/release/examples/bridge/bridge-show out

bench: deps
	@scripts/install-deps.sh $(BENCH_PACKAGES)
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	bench/run.sh build/bench

FUZZ_SECONDS ?= 60
fuzz: deps
	@scripts/install-deps.sh $(FUZZ_PACKAGES)
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

format:
	scripts/check-format.sh --fix

clean:
	rm -rf build out
