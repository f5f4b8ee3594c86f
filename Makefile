# The two commands of the project: `make test` and `make demo`.
# Each first installs the Debian packages the build needs, then configures,
# builds and runs.

PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev \
            libcairo2-dev libpango1.0-dev libfontconfig-dev libpixman-1-dev \
            fonts-liberation fonts-wqy-microhei fonts-dejavu-core poppler-utils \
            clang-format clang zlib1g-dev libdxflib-dev python3-ezdxf \
            libcups2-dev cups-daemon cups-client \
            libgtk-3-dev libx11-dev libxfixes-dev xvfb xdotool imagemagick x11-utils \
            doxygen graphviz dpkg-dev librecad python3-fonttools chromium \
            openbox wmctrl
BENCH_PACKAGES := libbenchmark-dev libeigen3-dev python3-matplotlib libxtst-dev
FUZZ_PACKAGES := clang libclang-rt-14-dev
TSAN_PACKAGES := libtsan2

JOBS ?= $(shell nproc)
# The sample's pictures the README shows; make demo refreshes their copies,
# and the printed 3D page's as poppler renders it.
DOC_PICTURES := bridge-2d.png bridge-3d.png messagebox.png input.png \
                bridge-2d-800x500-placed.png bridge-2d-800x500-plain.png

.PHONY: all deps test tsan demo docs package show bench fuzz format clean

all: test

deps:
	@scripts/install-deps.sh $(PACKAGES)

# The clang build (warnings and the thread-safety analysis as errors) is
# built, not run: it checks what clang sees that GCC does not.
test: deps
	scripts/check-format.sh
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)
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
	cmake --build --preset release -j $(JOBS) --target bridge gallery
	build/release/examples/bridge/bridge out
	cp $(addprefix out/,$(DOC_PICTURES)) docs/
	pdftoppm -f 2 -l 2 -r 100 -png -singlefile out/bridge.pdf docs/bridge-print-3d
	build/release/examples/gallery/gallery out
	$(call copy-gallery,out)
	# The elevation's DXF as a second reader, LibreCAD, prints it.
	/usr/bin/python3 tests/output/dxf_librecad.py out/bridge-2d.dxf out/bridge-2d-dxf-page.png out/librecad
	convert out/bridge-2d-dxf-page.png -trim +repage -bordercolor white -border 24 docs/bridge-2d-dxf.png

# The gallery's page and pictures into docs/, from the folder it was written to.
define copy-gallery
	rm -rf docs/gallery && cp -r $(1)/gallery docs/gallery && cp $(1)/gallery.md docs/gallery.md
endef

# The API reference in build/release/docs/html (Doxygen over the public
# headers, the README as its main page, the gallery refreshed and embedded).
docs: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target docs
	$(call copy-gallery,build/release/docs/src/docs)

# The Debian packages libzizevovo and libzizevovo-dev in build/release/packages,
# installable with apt-get install ./build/release/packages/*.deb
package: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	cd build/release && cpack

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
