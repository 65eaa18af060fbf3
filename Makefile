BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# make bench ENGINE=postgres: the benchmarks on a PostgreSQL server of their own
ENGINE ?= sqlite

.PHONY: deps configure build run test bench clean package

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/bin && ./velmora

test: build
	bash scripts/with-postgres.sh bash scripts/run-tests.sh $(BUILD)
	bash scripts/package-check.sh $(BUILD)

package: build
	cmake --build $(BUILD) --target package

bench: build
	ENGINE=$(ENGINE) bash scripts/run-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD)
