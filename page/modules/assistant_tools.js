// The tools offered to assistants, in the engine's dispatch order: what each
// does and the JSON schema of its arguments, in snake_case as the engine
// reads them. Only the tools the engine dispatches are offered.
const number = (description) => ({ type: 'number', description });
const text = (description) => ({ type: 'string', description });
const flag = (description) => ({ type: 'boolean', description });
const point = (description) => ({ type: 'array', items: { type: 'number' }, minItems: 2, maxItems: 2, description });
const names = (description) => ({ type: 'array', items: { type: 'string' }, description });
const formulaValue = (description) => ({ type: ['number', 'string'], description });
const object = (properties, required = []) => ({ type: 'object', properties, ...(required.length ? { required } : {}), additionalProperties: false });
const noArguments = { type: 'object', properties: {}, additionalProperties: false };

// One body as add_bodies and update_body take it.
const bodySpec = {
  name: text('The body\'s name, unique in the scene.'),
  shape: text('circle (ball, sphere, disc), box (block, rectangle, cart), ground (floor, table: a fixed box whose top is at y), '
    + 'slope (incline, wedge, ramp), regular_polygon (polygon, triangle, pentagon, hexagon), capsule (pill), track '
    + '(polyline, path, rail) or spiral; circle when absent.'),
  x: number('Position in m (default 0); for a slope its corners\' centroid.'),
  y: number('Position in m (default 0); for a ground the height of its top.'),
  radius: number('Circle 0.5, polygon 0.5, spiral 2 m by default.'),
  width: number('Box 1, ground 20, capsule 1.2 m by default.'),
  height: number('Box 1, ground 1, capsule 0.4 m by default.'),
  slope_angle: number('Degrees, strictly between 0 and 90 (default 30).'),
  slope_length: number('Length of the sloping side in m (default 5).'),
  rises_to: text('"left" makes a slope rise to the left; it rises to the right otherwise.'),
  smooth_foot: number('Radius in m of a slope\'s rounded foot.'),
  angle: number('Degrees, counter-clockwise.'),
  fixed: flag('Fixed in place (grounds always; slopes, tracks and spirals unless false).'),
  mass: number('kg, spread over the outline (or give density).'),
  density: number('kg/m² (default 1).'),
  vx: number('Starting velocity in m/s.'),
  vy: number('Starting velocity in m/s.'),
  omega: number('Starting angular velocity in rad/s.'),
  friction: number('Kinetic friction μk.'),
  static_friction: number('Static friction μs.'),
  restitution: number('Elasticity e, 0 to 1.'),
  charge: number('Charge in C.'),
  color: text('#RRGGBB or red, orange, yellow, green, blue, purple, pink, brown, grey, black, white.'),
  look: text('automatic, ground, ceiling or plain.'),
  sides: { type: 'integer', description: 'Sides of a regular polygon, 3 to 12.' },
  points: { type: 'array', items: point('[x, y] in m, from (x, y).'), description: 'A track\'s 2 to 400 points.' },
  thickness: number('Thickness of a track or spiral in m (default 0.1).'),
  turns: number('Turns of a spiral (default 3, at most 20).'),
  clockwise: flag('A spiral turning clockwise.'),
  round_ends: flag('A track with round ends.'),
  tolerance: number('Thins a track\'s points to within this many m.'),
  smooth: flag('A smoothed track.'),
  on: text('Name of a body to stand on, on its longest top edge.'),
  fixed_rotation: flag('The body does not turn.'),
  remove_when: text('Condition (formula) on which the body leaves the scene.'),
  freeze_when: text('Condition (formula) on which the body stops for good.'),
  potential_zero_y: number('Height in m of its zero of potential energy.'),
  keep_mass: flag('update_body: keep the mass when the size changes (else the density).'),
  point_contact: flag('Touches others as a point (its centre).'),
  along: number('With on: m from the lower (or left) end of the top edge; half-way by default.'),
  at_x: number('With on: where the top edge reaches this x in m.'),
};

export const ASSISTANT_TOOLS = [
  {
    name: 'describe_scene',
    description: 'Describes the open scene in words: gravity, the physics model, every body (shape, mass, position, '
      + 'velocity, friction), connections, forces, what touches what at the start, fields, instruments, circuit, '
      + 'optics, gases, liquids and the teaching material. Values are SI.',
    inputSchema: noArguments,
  },
  {
    name: 'new_scene',
    description: 'Replaces the open scene by a new, empty one.',
    inputSchema: object({ title: text('Title; "New Scene" when absent.'), gravity: number('g in m/s², pointing down.'),
      school: flag('Run it as school physics (material points, the surface\'s μ, slopes joined smoothly to floors).') }),
  },
  {
    name: 'add_bodies',
    description: 'Adds bodies, in list order; a body can stand on one named before it. Answers with each new body\'s line.',
    inputSchema: object({ bodies: { type: 'array', items: object(bodySpec, ['name']), description: 'The bodies.' } }, ['bodies']),
  },
  {
    name: 'update_body',
    description: 'Changes only the given fields of the body of that name.',
    inputSchema: object(bodySpec, ['name']),
  },
  {
    name: 'remove_body',
    description: 'Removes a body and its connections.',
    inputSchema: object({ name: text('The body.') }, ['name']),
  },
  {
    name: 'connect',
    description: 'Joins two bodies, or a body to a fixed point, by a spring, rope (string, cord), rod (stick, bar), pin '
      + '(hinge, axle), damper (dashpot, bumper), length_actuator (actuator, piston), pulley or chain.',
    inputSchema: object({
      type: text('spring, rope, rod, pin, damper, length_actuator, pulley or chain.'),
      body_a: text('The first body.'),
      body_b: text('The second body; or give point_b alone for a fixed point.'),
      point_a: point('The end on body_a in world m; its centre by default.'),
      point_b: point('The end on body_b, or the fixed point, in world m.'),
      stiffness: number('A spring\'s k in N/m (default 50).'),
      damping: number('Damping in N·s/m (a damper 5 by default).'),
      length: number('Natural or full length in m; the distance between the ends by default.'),
      wheel: point('A pulley\'s wheel centre in m.'),
      radius: number('A pulley\'s wheel radius in m (default 0.15).'),
      link: number('A chain\'s link length in m.'),
      break_when: text('Condition (formula) on which the connection breaks.'),
    }, ['type', 'body_a']),
  },
  {
    name: 'set_contact',
    description: 'Sets the friction and elasticity of one pair of bodies, in place of what their materials give.',
    inputSchema: object({ body_a: text('One body.'), body_b: text('The other body.'), friction: number('μk.'),
      static_friction: number('μs.'), restitution: number('e.') }, ['body_a', 'body_b']),
  },
  {
    name: 'set_world',
    description: 'Sets gravity, damping, when the run stops and the physics model. A stop condition or duration alone '
      + 'changes a running scene without restarting it.',
    inputSchema: object({
      gravity: number('g in m/s², pointing down.'), gravity_x: number('Gravity\'s x in m/s².'),
      gravity_y: number('Gravity\'s y in m/s².'), universal_gravitation: flag('Bodies attract each other.'),
      stop_when: text('Condition (formula) on which the run stops; empty clears it.'),
      conserve_energy: flag('Energy bookkeeping.'), accurate: flag('Accurate free flight.'),
      linear_damping: number('World damping in 1/s.'), angular_damping: number('World turning damping in 1/s.'),
      max_duration: number('The run ends at this time in s; 0 clears it.'),
      school_physics: flag('Run the scene as the textbook takes it.'),
    }),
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
    name: 'add_force',
    description: 'Applies a force to a moving body: a magnitude and angle, or components, each a number or a formula.',
    inputSchema: object({
      body: text('The body.'), name: text('Name of the force; "Force" when absent.'),
      magnitude: formulaValue('Magnitude in N.'), angle: number('Degrees from the x axis (default 0).'),
      fx: formulaValue('x component in N.'), fy: formulaValue('y component in N.'), torque: formulaValue('Torque in N·m.'),
      at: point('Point of application in world m; the body\'s centre by default.'),
      from: number('Acts from this time in s.'), until: number('Acts until this time in s.'),
      turns_with_body: flag('The components are in the body\'s axes and turn with it.'),
    }, ['body']),
  },
  {
    name: 'remove_force',
    description: 'Removes an applied force by its name.',
    inputSchema: object({ name: text('The force.') }, ['name']),
  },
  {
    name: 'add_field',
    description: 'Adds a field region: capacitor (a uniform electric field), magnetic, coil or liquid.',
    inputSchema: object({
      kind: text('capacitor (electric), magnetic, coil (solenoid) or liquid (fluid, water).'), name: text('Its name.'),
      center: point('Its centre in m; or give x and y.'), x: number('Centre x in m (default 0).'), y: number('Centre y in m (default 2).'),
      width: number('Width in m.'), height: number('Height in m.'), angle: number('Degrees.'),
      voltage: number('A capacitor\'s voltage in V (default 100).'), b: number('A magnetic field in T (default -0.5).'),
      turns: number('A coil\'s turns.'), current: number('A coil\'s current in A.'), length: number('A coil\'s length in m (default 2).'),
      liquid: text('water, salt_water, oil or mercury.'), density: number('A liquid\'s density.'),
      drag_coefficient: number('A liquid\'s drag coefficient.'), viscosity: number('A liquid\'s viscosity.'),
    }, ['kind']),
  },
  {
    name: 'set_body_physics',
    description: 'Sets a body\'s air resistance, gravity scale, damping, sensing, light, test-body role, charge, wire '
      + 'current, conduction, periodic force, impacts and collisions with moving bodies.',
    inputSchema: object({
      body: text('The body.'), air_drag: flag('Air resistance on or off.'), drag_linear: number('b in N·s/m.'),
      drag_quadratic: number('c in N·s²/m².'), gravity_scale: number('Multiplier of gravity.'),
      linear_damping: number('Own damping in 1/s.'), angular_damping: number('Own turning damping in 1/s.'),
      sensor: flag('Passes through everything.'), light: text('none, mirror, glass or opaque.'),
      refractive_index: number('n of glass, at least 1.'), probe: flag('A test body that feels fields but makes none.'),
      charge: number('Charge in C.'), wire_current: number('Current in A of a wire at right angles to the page.'),
      wire_length: number('The wire\'s length in m.'), conductor: text('rod, loop or none.'),
      resistance: number('The conductor\'s resistance in Ω.'), periodic_force: flag('A periodic force on or off.'),
      amplitude: number('The periodic force\'s amplitude in N.'), frequency: number('Its frequency in Hz.'),
      angle: number('Its direction in degrees.'), phase: number('Its phase in degrees.'),
      impact: text('stick, pass_through or bounce.'), impact_resistance: number('Resistance in N when passing through.'),
      collides_with_moving: flag('Meets other moving bodies.'),
    }, ['body']),
  },
  {
    name: 'cut_bodies',
    description: 'Cuts every body that the segment crosses right through into pieces.',
    inputSchema: object({ from: point('One end in m.'), to: point('The other end in m.') }, ['from', 'to']),
  },
  {
    name: 'combine_bodies',
    description: 'Combines bodies into the first one by union, difference or intersection of their outlines.',
    inputSchema: object({ operation: text('union, difference or intersection.'), bodies: names('At least two bodies.') },
      ['operation', 'bodies']),
  },
  {
    name: 'mirror_bodies',
    description: 'Mirrors bodies across the line through a and b, or the horizontal or vertical line through them.',
    inputSchema: object({ bodies: names('The bodies.'), a: point('A point of the line in m.'), b: point('Another point of it.'),
      axis: text('horizontal or vertical, without a and b.') }, ['bodies']),
  },
  {
    name: 'add_mechanism',
    description: 'Adds a motor, slot, keyed_slot, prismatic, linear_motor, actuator, wheel, weld, torsion_spring, '
      + 'rotational_damper, length_actuator, gears or belt. Springs, ropes, rods, pins, dampers and pulleys use connect.',
    inputSchema: object({
      type: text('The mechanism.'), body: text('The moving body it holds.'), other: text('The other body; the ground when absent.'),
      name: text('Its name.'), point: point('Where it acts in m; the body\'s centre by default.'),
      point_other: point('A length actuator\'s far end in m.'), speed: number('Motor speed in rad/s or m/s.'),
      torque: number('Motor torque in N·m.'), force: number('Largest motor force in N.'), mode: text('speed or torque.'),
      formula: text('Motor speed or torque as a formula of t.'), axis_angle: number('Slot direction in degrees.'),
      lower: number('Lower limit.'), upper: number('Upper limit.'), stiffness: number('Rotational stiffness in N·m/rad.'),
      damping: number('Damping.'), rest_angle: number('Natural angle in degrees.'), length: number('A length actuator\'s length in m.'),
      radius_a: number('First wheel\'s radius in m.'), radius_b: number('Second wheel\'s radius in m.'),
      break_when: text('Condition (formula) on which it breaks.'),
    }, ['type', 'body']),
  },
  {
    name: 'remove_object',
    description: 'Removes a connection, circuit part, optical element, wave object, field region, gas container, liquid, '
      + 'meter, control, point, ruler, protractor or variable by its name.',
    inputSchema: object({ name: text('The object.') }, ['name']),
  },
  {
    name: 'set_view',
    description: 'Sets what the view shows; the run goes on.',
    inputSchema: object({
      velocity: flag('Velocity vectors.'), acceleration: flag('Acceleration vectors.'), forces: flag('Force vectors.'),
      components: flag('Vector components.'), values: flag('Vector values.'), energy_bars: flag('Energy bars.'),
      energy_labels: flag('Energy labels.'), strobe: flag('Strobe images.'), paths: flag('Body paths.'),
      center_of_mass: flag('Centre of mass of each body.'), system_center_of_mass: flag('Centre of mass of all bodies.'),
      orbits: flag('Orbits.'), equipotentials: flag('Equipotentials.'), field_lines: flag('Field lines.'), grid: flag('Grid.'),
      axes: flag('Axes.'), grid_labels: flag('Grid values.'), snap_to_grid: flag('Snapping to the grid.'),
      strobe_interval: number('Seconds between strobe images.'), grid_step: number('Grid step in m; 0 is automatic.'),
      grid_step_y: number('A separate y grid step in m.'), grid_snap: text('centre, sides or both.'),
      view_from: text('A body to see the scene from; empty for the ground.'), body: text('A body whose own vectors body_vectors sets.'),
      body_vectors: names('velocity, acceleration, forces, net_force, path, strobe, free_body.'),
    }),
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
