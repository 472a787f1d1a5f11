// The tools offered to assistants: what each does and the JSON schema of its
// arguments, in snake_case as the engine reads them. Only the tools the
// engine dispatches are offered.
const number = (description) => ({ type: 'number', description });
const text = (description) => ({ type: 'string', description });
const noArguments = { type: 'object', properties: {}, additionalProperties: false };

export const ASSISTANT_TOOLS = [
  {
    name: 'describe_scene',
    description: 'Describes the open scene in words: gravity, the physics model, every body (shape, mass, position, '
      + 'velocity, friction), connections, forces, what touches what at the start, fields, instruments, circuit, '
      + 'optics, gases, liquids and the teaching material. Values are SI.',
    inputSchema: noArguments,
  },
  {
    name: 'read_state',
    description: 'Reads the running scene as it stands now: the time, each body\'s position and velocity, its last '
      + 'impact, and the readings of rulers and protractors.',
    inputSchema: noArguments,
  },
  {
    name: 'simulate',
    description: 'Runs a copy of the scene off screen for some seconds (the scene and the page\'s run are not '
      + 'touched) and reports, at sample times, each body\'s position, velocity, acceleration, normal force and '
      + 'friction, the forces, lengths and angles of its connections, and any formulas asked for.',
    inputSchema: {
      type: 'object',
      properties: {
        seconds: { type: 'number', exclusiveMinimum: 0, maximum: 600, description: 'Length of the run in seconds (0 to 600).' },
        bodies: { type: 'array', items: { type: 'string' }, description: 'Names of the bodies to report, in this order; all when absent.' },
        samples: { type: 'integer', description: 'Evenly spaced sample times from 0 to seconds (2 to 60, default 11).' },
        times: { type: 'array', items: { type: 'number' }, description: 'Sample times in seconds, instead of samples.' },
        formulas: { type: 'array', items: { type: 'string' }, description: 'Formulas of the lab\'s formula language to read at each sample time, such as "Ball.vy" or "2*t".' },
      },
      required: ['seconds'],
      additionalProperties: false,
    },
  },
  {
    name: 'read_meters',
    description: 'Reads the meters, controls and variables of the scene at the present time.',
    inputSchema: noArguments,
  },
  {
    name: 'run_checks',
    description: 'Runs the scene\'s solution checks on a copy of the scene and reports which pass.',
    inputSchema: noArguments,
  },
  {
    name: 'read_circuit',
    description: 'Solves the scene\'s circuit and reports each part\'s voltage, current and power.',
    inputSchema: {
      type: 'object',
      properties: { time: number('Time in seconds to solve at; the present time when absent.') },
      additionalProperties: false,
    },
  },
  {
    name: 'trace_optics',
    description: 'Traces the light of the scene\'s optical elements: where rays reach screens, lamp spectra, focal '
      + 'lengths and whether light detectors are lit.',
    inputSchema: noArguments,
  },
  {
    name: 'read_gas',
    description: 'Runs a gas container\'s molecules for some seconds of the scene and reports temperature, pressure, '
      + 'volume, heat and work.',
    inputSchema: {
      type: 'object',
      properties: {
        name: text('The gas container; the first when absent.'),
        seconds: number('Seconds of the scene to run the gas (0 to 60, default 2).'),
      },
      additionalProperties: false,
    },
  },
];

export const ASSISTANT_TOOL_NAMES = new Set(ASSISTANT_TOOLS.map((tool) => tool.name));
