# Thin wrapper around CMake. Release build in build/, sanitized test build in build/asan/.
JOBS ?= $(shell nproc)
CMAKE_RELEASE = cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVANE_TESTS=OFF
CMAKE_TEST = cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DTALVANE_SANITIZE=ON -DTALVANE_WERROR=ON

.PHONY: deps build run test bench format clean install pot update-po package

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

format:
	@find src tests bench tools -name '*.[ch]pp' | xargs clang-format -i

clean:
	@rm -rf build
