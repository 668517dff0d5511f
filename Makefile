# Thin wrapper around CMake. Release build in build/, sanitized test build in build/asan/.
JOBS ?= $(shell nproc)
CMAKE_RELEASE = cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVANE_TESTS=OFF
CMAKE_TEST = cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DTALVANE_SANITIZE=ON -DTALVANE_WERROR=ON -DTALVANE_WEB_TESTS=ON

.PHONY: deps build run test bench format clean install pot update-po package web serve-web test-web

deps:
	@./scripts/install-deps.sh

build: deps
	@$(CMAKE_RELEASE) -DTALVANE_BENCH=OFF >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	@if [ -x build/talvane ]; then ./build/talvane $(ARGS); else ./build/talvane-console $(ARGS); fi

test: deps
	@$(CMAKE_TEST) >/dev/null
	@cmake --build build/asan -j $(JOBS)
	@cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout 1500

bench: deps
	@$(CMAKE_RELEASE) -DTALVANE_BENCH=ON >/dev/null
	@cmake --build build -j $(JOBS)
	@for b in build/bench/talvane-bench-*; do if [ -x "$$b" ]; then echo "== $$b"; "$$b" || exit 1; fi; done

# Stripped binaries; PREFIX (default /usr/local) and DESTDIR as usual.
PREFIX ?= /usr/local
install: build
	@cmake --install build --strip --prefix $(PREFIX)

# The translators' workflow: the template from the sources, then merged into every catalogue of LINGUAS.
pot:
	@./scripts/po.sh pot

update-po:
	@./scripts/po.sh update

# The .deb (offline, Release type) with lintian, the install check and a start of the unpacked game.
package: deps
	@./scripts/ci-package.sh

# The web page (build-web/talvane.html and its files) with Debian's emscripten. The art, catalogue, sounds and
# fonts come from a native tree of their own (build-web/host); the page's tree compiles only its layers.
WEB_HOST = build-web/host
WEB_ENV = NODE_PATH=/usr/share/nodejs
web: deps
	@cmake -S . -B $(WEB_HOST) -DCMAKE_BUILD_TYPE=Release -DTALVANE_TESTS=OFF -DTALVANE_BENCH=OFF >/dev/null
	@cmake --build $(WEB_HOST) -j $(JOBS) --target talvane_art talvane_fonts talvane_catalogue talvane_sounds \
		talvane_icons
	@$(WEB_ENV) emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
		-DTALVANE_WEB_ASSETS=$(CURDIR)/$(WEB_HOST)/assets -DTALVANE_WEB_ICONS=$(CURDIR)/$(WEB_HOST)/icons/hicolor >/dev/null
	@$(WEB_ENV) cmake --build build-web -j $(JOBS)
	@echo "build-web/talvane.html is ready: make serve-web"

# Serves the page on this machine only: http://127.0.0.1:$(WEB_PORT)/talvane.html
WEB_PORT ?= 8080
serve-web: web
	@echo "http://127.0.0.1:$(WEB_PORT)/talvane.html"
	@/usr/bin/python3 tools/web/serve.py --root build-web --port $(WEB_PORT)

# The page in headless Chromium: menu, table, touch and mouse, reload, demo. Screenshots in
# build-web/test-output/.
test-web: web
	@/usr/bin/python3 tests/web/web_e2e_test.py --page build-web --out build-web/test-output

format:
	@find src tests bench tools -name '*.[ch]pp' | xargs clang-format -i

clean:
	@rm -rf build build-web
